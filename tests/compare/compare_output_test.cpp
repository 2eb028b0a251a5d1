#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "compare/compare_table.h"
#include "compare/csv_output.h"
#include "compare/json_output.h"
#include "compare/text_output.h"

namespace {

::SetUp sword() { return {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}}; }
::SetUp longbow() { return {Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}}; }

SetUpFigures figures(Integer16 average, Single largest, Single smallest, double expected,
                     std::optional<int> hits99 = 12) {
  SetUpFigures f;
  f.game = GameEstimate{GameOutcome::played, average, largest, smallest};
  HitFigures h;
  h.expected = expected;
  h.sd = 4.125;
  h.smallest = 0;
  h.largest = largest;
  h.p5 = 3.5f;
  h.p50 = static_cast<Single>(expected);
  h.p95 = largest - 1;
  h.zeroChance = 0.0625;
  KillFigures k;
  k.hitsToKill = 1000 / expected;
  k.hits50 = 9;
  k.hits90 = 11;
  k.hits99 = hits99;
  h.kill = k;
  f.exact = h;
  return f;
}

CompareTable twoSetUps(std::optional<double> enemyHp = 1000) {
  return compareTable({"sword", "longbow"}, {sword(), longbow()},
                      {figures(22, 31.4f, 12, 22.5), figures(25, 40.2f, 10, 24.75, std::nullopt)},
                      enemyHp);
}

TEST(CompareTable, RowsInOrderWithTheirValues) {
  const CompareTable t = twoSetUps();
  std::vector<std::string> keys;
  for (const CompareRow& r : t.rows) keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"game-average", "game-largest", "game-smallest",
                                            "expected", "sd", "smallest", "largest", "p5", "p50",
                                            "p95", "zero-chance", "hits-to-kill", "hits-50",
                                            "hits-90", "hits-99", "vs-first"}));
  EXPECT_EQ(t.row("vs-first")->values[0].number, 0);
  EXPECT_EQ(t.row("vs-first")->values[1].number, 10);
  EXPECT_FALSE(t.row("hits-99")->values[1].known());
  EXPECT_EQ(twoSetUps(std::nullopt).row("hits-50"), nullptr);
}

// A set-up whose figures were not worked out (no game played, no exact
// figures) has none in any row, and takes nothing from the others.
TEST(CompareTable, FiguresNotWorkedOutAreNone) {
  const CompareTable t = compareTable({"none", "sword"}, {sword(), sword()},
                                      {SetUpFigures{}, figures(22, 31.4f, 12, 22.5)}, 1000);
  for (const CompareRow& row : t.rows) {
    SCOPED_TRACE(row.key);
    ASSERT_EQ(row.values.size(), 2u);
    EXPECT_FALSE(row.values[0].known());
    EXPECT_FALSE(row.isBest(1));
  }
}

TEST(CompareTable, BestOfARow) {
  const CompareTable t = twoSetUps();
  EXPECT_TRUE(t.row("game-average")->isBest(1));
  EXPECT_FALSE(t.row("game-average")->isBest(0));
  EXPECT_TRUE(t.row("game-smallest")->isBest(0)) << "a larger smallest hit is better";
  EXPECT_TRUE(t.row("hits-to-kill")->isBest(1)) << "fewer hits are better";
  // Equal values: nothing stands out; one known value is no contest.
  EXPECT_FALSE(t.row("sd")->isBest(0));
  EXPECT_FALSE(t.row("zero-chance")->isBest(0));
  EXPECT_FALSE(t.row("hits-99")->isBest(0));
  const CompareTable one =
      compareTable({"sword"}, {sword()}, {figures(22, 31.4f, 12, 22.5)}, std::nullopt);
  for (const CompareRow& r : one.rows) EXPECT_FALSE(r.isBest(0)) << r.key;
}

// A line of the text table: an 18-column label, then per set-up a blank,
// the value right-aligned in 12 columns and the place of the best mark.
std::string line(const std::string& label, const std::vector<std::string>& values) {
  std::string text = label + std::string(18 - label.size(), ' ');
  for (const std::string& v : values) {
    const bool best = v.back() == '*';
    const std::string value = best ? v.substr(0, v.size() - 1) : v;
    text += " " + std::string(12 - value.size(), ' ') + value + (best ? "*" : " ");
  }
  return text.erase(text.find_last_not_of(' ') + 1) + "\n";
}

TEST(CompareText, TwoSetUps) {
  const std::string expected =
      line("", {"sword", "longbow"}) + line("", {"weapon", "bow"}) + "\n" +
      "Game estimate, 10000 hits\n" + line("  Game average", {"22", "25*"}) +
      line("  Game largest", {"31.4", "40.2*"}) + line("  Game smallest", {"12*", "10"}) + "\n" +
      "Exact figures of one hit\n" + line("  Expected damage", {"22.50", "24.75*"}) +
      line("  Std deviation", {"4.12", "4.12"}) + line("  Smallest", {"0", "0"}) +
      line("  Largest", {"31.4", "40.2*"}) + line("  5th percentile", {"3.5", "3.5"}) +
      line("  Median", {"22.5", "24.75*"}) + line("  95th percentile", {"30.4", "39.2*"}) +
      line("  Chance of 0", {"6.2%", "6.2%"}) + "\n" + "Against 1000 hit points\n" +
      line("  Hits to kill", {"44.44", "40.40*"}) + line("  Hits for 50%", {"9", "9"}) +
      line("  Hits for 90%", {"11", "11"}) + line("  Hits for 99%", {"12", "-"}) + "\n" +
      line("vs first", {"0.0%", "+10.0%*"});
  EXPECT_EQ(compareText(twoSetUps()), expected);
  // The labels' column is 18 wide and each set-up's 14: four fit in 80.
  EXPECT_EQ(line("  Game average", {"22", "25*"}),
            "  Game average               22            25*\n");
}

TEST(CompareText, BoldInsteadOfAStarKeepsTheColumns) {
  const std::string text = compareText(twoSetUps(), {"\x1b[1m", "\x1b[22m"});
  EXPECT_NE(text.find("  Game average               22            \x1b[1m25\x1b[22m\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('*'), std::string::npos);
}

TEST(CompareText, OverflowAndUnknownFigures) {
  SetUpFigures atHit;
  atHit.game = GameEstimate{GameOutcome::overflowAtHit, 0, std::nullopt, std::nullopt};
  atHit.exact = figures(0, 1, 1, 1).exact;
  SetUpFigures atAverage = figures(0, 40400, 40400, 40400);
  atAverage.game->outcome = GameOutcome::overflowAtAverage;
  const CompareTable t =
      compareTable({"a", "b"}, {sword(), sword()}, {atHit, atAverage}, std::nullopt);
  const std::string text = compareText(t);
  EXPECT_NE(text.find(line("  Game average", {"Overflow", "Overflow"})), std::string::npos) << text;
  EXPECT_NE(text.find(line("  Game largest", {"Overflow", "40400"})), std::string::npos) << text;
  const std::string csv = compareCsv(t);
  EXPECT_NE(csv.find(",,,hit,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",,40400,40400,average,"), std::string::npos) << csv;
}

// Up to four set-ups side by side in 80 columns; more in blocks of four.
TEST(CompareText, FitsEightyColumnsAndWrapsIntoBlocks) {
  std::vector<std::string> names;
  std::vector<::SetUp> setUps;
  std::vector<SetUpFigures> all;
  for (int i = 0; i < 7; ++i) {
    names.push_back(std::string(64, static_cast<char>('a' + i)));
    setUps.push_back(i % 2 ? longbow() : sword());
    all.push_back(figures(32767, 3.402823e38f, 1.234567e-20f, 1.25e14 * (i + 1)));
  }
  const std::string text = compareText(compareTable(names, setUps, all, 1e30));
  std::istringstream lines(text);
  int headers = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.find("weapon") != std::string::npos) ++headers;
  }
  EXPECT_EQ(headers, 2) << text;
  EXPECT_NE(text.find(line("", {"aaaaaaaaaaa~", "bbbbbbbbbbb~", "ccccccccccc~", "ddddddddddd~"})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n\n" + line("", {"eeeeeeeeeee~", "fffffffffff~", "ggggggggggg~"})),
            std::string::npos)
      << text;
}

TEST(CompareText, NarrowTerminalsTakeFewerSetUpsSideBySide) {
  EXPECT_EQ(setUpsSideBySide(80), 4u);
  EXPECT_EQ(setUpsSideBySide(200), 4u);
  EXPECT_EQ(setUpsSideBySide(73), 3u);
  EXPECT_EQ(setUpsSideBySide(74), 4u);
  EXPECT_EQ(setUpsSideBySide(46), 2u);
  EXPECT_EQ(setUpsSideBySide(10), 1u);
  TextLayout narrow;
  narrow.width = 46;
  const std::string text = compareText(twoSetUps(), narrow);
  EXPECT_EQ(text, compareText(twoSetUps())) << "two fit in 46 columns";
  narrow.width = 45;
  const std::string one = compareText(twoSetUps(), narrow);
  EXPECT_NE(one.find(line("", {"sword"}) + line("", {"weapon"})), std::string::npos) << one;
  EXPECT_NE(one.find("\n\n" + line("", {"longbow"}) + line("", {"bow"})), std::string::npos) << one;
}

TEST(CompareText, NamesNeverCarryAControl) {
  EXPECT_EQ(shownName("a\x1b[2Jb", 12), "a\\x1B[2Jb");
  EXPECT_EQ(shownName("\xC2\x9B"
                      "1m",
                      12),
            "\\xC2\\x9B1m")
      << "C1 control";
  EXPECT_EQ(shownName("\xFF\xC3", 12), "\\xFF\\xC3") << "not UTF-8";
  EXPECT_EQ(shownName("\xC3\xA9p\xC3\xA9"
                      "e",
                      12),
            "\xC3\xA9p\xC3\xA9"
            "e");
  EXPECT_EQ(shownName("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9~");
  EXPECT_EQ(shownName("a\tb", 4), "a\\x~");
  EXPECT_EQ(shownName("a\\b", 12), "a\\\\b") << "a backslash is doubled";
}

// A terminal whose locale is not UTF-8 may take 0x9B of "\xC4\x9B" for a
// control: every non-ASCII character of a name is shown as one "?" there.
TEST(CompareText, NamesOutsideUtf8AreAsciiOnly) {
  CompareTable t = twoSetUps();
  t.names = {
      "\xC4\x9B"
      "a",
      "\xE6\x97\xA5\xE6\x9C\xAC\x1b"};
  TextLayout ascii;
  ascii.utf8 = false;
  const std::string text = compareText(t, ascii);
  for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << text;
  EXPECT_EQ(text.substr(0, text.find('\n')),
            std::string(18 + 1 + 10, ' ') + "?a" + std::string(1 + 1 + 6, ' ') + "??\\x1B")
      << text;
  EXPECT_NE(compareText(t).find("\xC4\x9B"), std::string::npos) << "kept where UTF-8 is";
}

TEST(CompareCsv, HeaderAndOneRowPerSetUp) {
  const std::string csv = compareCsv(twoSetUps());
  const std::string header =
      "name,mode,str,agi,min,max,req-str,req-agi,ac,blow,pierce,game-average,game-largest,"
      "game-smallest,game-overflow,expected,sd,smallest,largest,p5,p50,p95,zero-chance,"
      "hits-to-kill,hits-50,hits-90,hits-99,vs-first\r\n";
  ASSERT_EQ(csv.substr(0, header.size()), header);
  const std::string rest = csv.substr(header.size());
  EXPECT_EQ(rest,
            "sword,weapon,60,,10,25,20,,30,10,20,22,31.399999618530273,12,,22.5,4.125,0,"
            "31.399999618530273,3.5,22.5,30.399999618530273,0.0625,44.44444444444444,9,11,12,"
            "0\r\n"
            "longbow,bow,55,70,8,19,30,40,12,25,9,25,40.20000076293945,10,,24.75,4.125,0,"
            "40.20000076293945,3.5,24.75,39.20000076293945,0.0625,40.4040404040404,9,11,,10"
            "\r\n");
}

TEST(CompareCsv, QuotesWhatNeedsQuoting) {
  EXPECT_EQ(csvField("plain"), "plain");
  EXPECT_EQ(csvField("a,b"), "\"a,b\"");
  EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
  EXPECT_EQ(shortestNumber(0.1f), "0.10000000149011612");
  EXPECT_EQ(shortestNumber(1e21), "1e+21");
  EXPECT_EQ(shortestNumber(-0.5), "-0.5");
}

TEST(CompareJson, ShapeAndNulls) {
  const auto json = nlohmann::json::parse(compareJson(twoSetUps(), "1.0.0"));
  EXPECT_EQ(json["program"], "damage-estimator");
  EXPECT_EQ(json["version"], "1.0.0");
  EXPECT_EQ(json["enemy-hp"], 1000);
  ASSERT_EQ(json["set-ups"].size(), 2u);
  const auto& sword = json["set-ups"][0];
  EXPECT_EQ(sword["name"], "sword");
  EXPECT_EQ(sword["mode"], "weapon");
  EXPECT_EQ(sword["fields"].size(), 7u);
  EXPECT_FALSE(sword["fields"].contains("agi"));
  EXPECT_EQ(sword["fields"]["req-str"], 20);
  EXPECT_EQ(sword["game"]["game-average"], 22);
  EXPECT_EQ(sword["game"]["game-largest"].get<double>(), static_cast<double>(31.4f));
  EXPECT_TRUE(sword["game"]["game-overflow"].is_null());
  EXPECT_EQ(sword["exact"]["sd"], 4.125);
  EXPECT_EQ(sword["kill"]["hits-99"], 12);
  EXPECT_EQ(sword["vs-first"], 0);
  const auto& bow = json["set-ups"][1];
  EXPECT_EQ(bow["fields"].size(), 9u);
  EXPECT_TRUE(bow["kill"]["hits-99"].is_null());
  EXPECT_EQ(bow["vs-first"], 10);
  const auto plain = nlohmann::json::parse(compareJson(twoSetUps(std::nullopt), "1.0.0"));
  EXPECT_TRUE(plain["enemy-hp"].is_null());
  EXPECT_TRUE(plain["set-ups"][0]["kill"].is_null());
}

// Every number is the shortest text that reads back to the same double, as
// in CSV, where a plain writer of doubles would now and then add a digit.
TEST(CompareJson, NumbersAreTheShortestThatReadBack) {
  for (double v : {-2.877198419791708e17, -7.07760101565399e16, 4.576836980205158e16,
                   -2.522923758208279e-228, 0.1, 1e21, 5e-324, 1.7976931348623157e308}) {
    SCOPED_TRACE(v);
    SetUpFigures f = figures(1, 1, 1, v);
    const CompareTable t = compareTable({"a\"\\"}, {sword()}, {f}, std::nullopt);
    const std::string text = compareJson(t, "1.0.0");
    EXPECT_NE(text.find("\"expected\": " + shortestNumber(v) + ",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"a\\\"\\\\\",\n"), std::string::npos) << text;
    EXPECT_EQ(nlohmann::json::parse(text)["set-ups"][0]["exact"]["expected"].get<double>(), v);
  }
}

TEST(CompareJson, OrderOfKeysAndIndent) {
  const std::string text = compareJson(twoSetUps(std::nullopt), "1.0.0");
  const std::string start =
      "{\n  \"program\": \"damage-estimator\",\n  \"version\": \"1.0.0\",\n  \"enemy-hp\": "
      "null,\n  \"set-ups\": [\n    {\n      \"name\": \"sword\",\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_LT(text.find("\"game\""), text.find("\"exact\""));
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
