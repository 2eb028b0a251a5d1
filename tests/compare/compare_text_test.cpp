// compare's text for a reader: the inputs, the figures side by side in the
// width there is, the notes for the words that stand for no figure, the
// summary line, and names that never carry a control.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compare/compare_cells.h"
#include "compare/support/compare_tables.h"
#include "compare/text_output.h"
#include "support/output_styles.h"

namespace {

using namespace compare_tables;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The words after `label` on the first line that starts with it.
std::vector<std::string> cellsOf(const std::string& text, const std::string& label) {
  for (const std::string& line : linesOf(text)) {
    if (!line.starts_with(label + " ")) continue;
    std::istringstream words(line.substr(label.size()));
    std::vector<std::string> cells;
    for (std::string word; words >> word;) cells.push_back(word);
    return cells;
  }
  ADD_FAILURE() << "no line " << label << " in\n" << text;
  return {};
}

TEST(CompareText, TwoSetUpsWithTheirInputs) {
  EXPECT_EQ(compareText(twoSetUps()),
            "                      sword   longbow\n"
            "                     weapon       bow\n"
            "\n"
            "Set-up\n"
            "  str                    60        55\n"
            "  agi                              70\n"
            "  min                    10         8\n"
            "  max                    25        19\n"
            "  req-str                20        30\n"
            "  req-agi                          40\n"
            "  ac                     30        12\n"
            "  blow                   10        25\n"
            "  pierce                 20         9\n"
            "\n"
            "Game estimate, 10000 hits\n"
            "  Game average           22        25*\n"
            "  90% of runs      21 to 23  24 to 26\n"
            "  Game largest         31.4      40.2*\n"
            "  Game smallest          12*       10\n"
            "\n"
            "Exact figures of one hit\n"
            "  Expected damage     22.50     24.75*\n"
            "  Std deviation        4.12      4.12\n"
            "  Smallest                0         0\n"
            "  Largest              31.4      40.2*\n"
            "  5th percentile        3.5       3.5\n"
            "  Median               22.5     24.75*\n"
            "  95th percentile      30.4      39.2*\n"
            "  Chance of 0          6.2%      6.2%\n"
            "\n"
            "Against 1000 hit points\n"
            "  Hits to kill        44.44     40.40*\n"
            "  Hits for 50%            9         9\n"
            "  Hits for 90%           11        11\n"
            "  Hits for 99%           12*    never\n"
            "  Chances within   0.02 pts     exact\n"
            "\n"
            "vs first               0.0%    +10.0%*\n"
            "\n"
            "never: no hit does damage, so the enemy is never killed\n"
            "best expected: longbow, +10.0% over sword\n"
            "fastest kill: all level, 11 hits for 90%\n");
  // Weapons alone show no bow's fields.
  const CompareTable weapons =
      compareTable({"a", "b"}, {sword(), sword()},
                   {figures(22, 31.4f, 12, 22.5), figures(25, 40.2f, 10, 24.75)}, {});
  const std::string text = compareText(weapons);
  EXPECT_EQ(text.find("agi"), std::string::npos) << text;
  EXPECT_EQ(cellsOf(text, "  req-str"), (std::vector<std::string>{"20", "20"}));
}

TEST(CompareText, BoldInsteadOfAStarKeepsTheColumns) {
  TextStyle bold;
  bold.marks = xtermStyle();
  const std::string text = compareText(twoSetUps(), bold);
  EXPECT_NE(text.find("  Game average           22        \x1b[1m25\x1b(B\x1b[m\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('*'), std::string::npos);
}

// Each word that stands for no figure is said under the table.
TEST(CompareText, WordsForNoFigureAndTheirNotes) {
  SetUpFigures atHit;
  atHit.game = GameEstimate{GameOutcome::overflowAtHit, 0, std::nullopt, std::nullopt};
  atHit.exact = figures(0, 1, 1, 1).exact;
  SetUpFigures harmless = figures(0, 0, 0, 0);
  harmless.exact->kill = KillFigures{};  // no hit does damage: no kill figure at all
  const CompareTable t =
      compareTable({"a", "b"}, {sword(), sword()}, {harmless, atHit}, {.hitPoints = 100.0});
  const std::string text = compareText(t);
  EXPECT_EQ(cellsOf(text, "  Game average"), (std::vector<std::string>{"0", "Overflow*"}));
  EXPECT_EQ(cellsOf(text, "  Hits to kill"), (std::vector<std::string>{"never", "1000.00*"}));
  EXPECT_EQ(cellsOf(text, "  Hits for 99%"), (std::vector<std::string>{"never", "12*"}));
  EXPECT_EQ(cellsOf(text, "vs first"), (std::vector<std::string>{"n/a", "n/a"}));
  EXPECT_NE(text.find("\n\nnever: no hit does damage, so the enemy is never killed\n"
                      "n/a: a does no damage to compare with\n"
                      "best expected: b, 1.00 (the others 0); fastest kill: b, 11 hits for 90%\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(compareNotes(twoSetUps(std::nullopt)), std::vector<std::string>{});
}

TEST(CompareText, TheBaselineOfTheLastRow) {
  const CompareTable t =
      compareTable({"sword", "longbow"}, {sword(), longbow()},
                   {figures(22, 31.4f, 12, 22.5), figures(25, 40.2f, 10, 24.75)}, {}, 1);
  const std::string text = compareText(t);
  EXPECT_EQ(cellsOf(text, "vs longbow"), (std::vector<std::string>{"-9.1%", "0.0%*"}));
}

TEST(CompareText, TheSummaryLine) {
  struct Case {
    const char* why;
    std::vector<double> expected;
    std::vector<std::optional<int>> hits90;  // empty: no enemy
    const char* summary;
  };
  const Case cases[] = {
      {"the best over the next", {10, 15.5, 12}, {}, "best expected: b, +29.2% over c"},
      {"two level at the top", {15.5, 15.5, 12}, {}, "best expected: a and b, level at 15.50"},
      {"all level", {8, 8}, {}, "expected: all level at 8.00"},
      {"the fastest kill",
       {10, 15.5},
       {20, 14},
       "best expected: b, +55.0% over a; fastest kill: b, 14 hits for 90%"},
      {"no kill at all",
       {10, 15.5},
       {std::nullopt, std::nullopt},
       "best expected: b, +55.0% over a; fastest kill: none, the enemy is never killed"},
      {"one set-up alone", {10}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> names;
    std::vector<::SetUp> setUps;
    std::vector<SetUpFigures> all;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      names.push_back(std::string(1, static_cast<char>('a' + i)));
      setUps.push_back(sword());
      all.push_back(figures(1, 30, 0, c.expected[i]));
      if (!c.hits90.empty()) all.back().exact->kill->hits90 = c.hits90[i];
    }
    const std::optional<double> hp = c.hits90.empty() ? std::nullopt : std::optional(100.0);
    EXPECT_EQ(summaryLine(compareSummary(compareTable(names, setUps, all, {.hitPoints = hp}))),
              c.summary);
  }
}

// Eight set-ups: as many side by side as the width takes, every line within
// it; a terminal of 120 columns shows more of them at once than one of 80.
TEST(CompareText, UsesTheWidthThereIs) {
  std::vector<std::string> names;
  std::vector<::SetUp> setUps;
  std::vector<SetUpFigures> all;
  for (int i = 0; i < 8; ++i) {
    names.push_back(std::string(6, static_cast<char>('a' + i)));
    setUps.push_back(i % 2 ? longbow() : sword());
    all.push_back(figures(32767, 31.4f, 1.5f, 22.5 + i));
    all.back().spread.reset();  // the widest game averages, without their spread's range
  }
  const CompareTable t = compareTable(names, setUps, all, {.hitPoints = 1000.0});
  std::vector<std::size_t> blocks;
  for (int width : {40, 80, 120, 200}) {
    SCOPED_TRACE(width);
    TextStyle style;
    style.width = width;
    const std::string text = compareText(t, style);
    std::size_t count = 0;
    for (const std::string& line : linesOf(text)) {
      EXPECT_LE(line.size(), std::size_t(width)) << line;
      if (line == "Set-up") ++count;
    }
    for (const std::string& name : names) EXPECT_NE(text.find(" " + name), std::string::npos);
    blocks.push_back(count);
  }
  EXPECT_EQ(blocks, (std::vector<std::size_t>{4, 2, 1, 1}));
}

// A name that would not fit its column is cut; where the line has room the
// column grows for it.
TEST(CompareText, LongNamesTakeTheRoomThereIs) {
  CompareTable t = twoSetUps();
  t.names = {std::string(64, 'a'), "b"};
  TextStyle style;
  const std::string narrow = linesOf(compareText(t, style)).front();
  EXPECT_EQ(narrow,
            std::string(18 + 1, ' ') + std::string(39, 'a') + "~" + std::string(9, ' ') + "b");
  style.width = 40;
  // A name takes up to 12 columns before the line has room for no other.
  EXPECT_EQ(linesOf(compareText(t, style)).front(),
            std::string(18 + 1, ' ') + std::string(19, 'a') + "~");
}

TEST(CompareText, NamesNeverCarryAControl) {
  CompareTable t = twoSetUps();
  t.names = {"a\x1b[2Jb",
             "\xC2\x9B"
             "1m"};
  const std::string text = compareText(t);
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_NE(text.find("a\\x1B[2Jb"), std::string::npos) << text;
  EXPECT_NE(text.find("\\xC2\\x9B1m"), std::string::npos) << text;
  EXPECT_NE(text.find("best expected: \\xC2\\x9B1m, +10.0% over a\\x1B[2Jb"), std::string::npos)
      << text;
}

// A terminal whose locale is not UTF-8 may take 0x9B of "\xC4\x9B" for a
// control: every byte of a name from 0x80 up is escaped there.
TEST(CompareText, NamesOutsideUtf8AreAsciiOnly) {
  CompareTable t = twoSetUps();
  t.names = {
      "\xC4\x9B"
      "a",
      "\xE6\x97\xA5\xE6\x9C\xAC"};
  TextStyle ascii;
  ascii.utf8Names = false;
  const std::string text = compareText(t, ascii);
  for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << text;
  EXPECT_NE(text.find("\\xC4\\x9Ba"), std::string::npos) << text;
  EXPECT_NE(compareText(t).find("\xC4\x9B"), std::string::npos) << "kept where UTF-8 is";
}

// Sixteen emoji take 32 columns: cut by the columns they take, the columns
// stay in line.
TEST(CompareText, NamesCutByTheColumnsTheyTake) {
  CompareTable t = twoSetUps();
  t.names[0].clear();
  for (int i = 0; i < 16; ++i) t.names[0] += "\xF0\x9F\x8F\xB9";  // U+1F3F9, two columns
  TextStyle style;
  style.width = 40;
  const std::string header = linesOf(compareText(t, style)).front();
  EXPECT_EQ(header, std::string(18 + 1 + 1, ' ') + t.names[0].substr(0, 9 * 4) + "~") << header;
}

}  // namespace
