/*
 * Checks the comparison table and two of its printers, CSV and JSON, on made-up figures instead of
 * computed ones. twoSetUps() supplies a sword and a longbow against 1000 hit points, or against no
 * enemy when given nullopt, and compareTable turns names, set-ups and figures into rows. The table
 * tests look at keys, missing values and the best of a row. The printer tests then pin the same
 * values as text, so a change to the shared fixture shows up in several expectations at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "compare/compare_table.h"
#include "compare/csv_output.h"
#include "compare/json_output.h"
#include "compare/support/compare_tables.h"
#include "compare/text_output.h"
#include "support/output_styles.h"

namespace {

using namespace compare_tables;

TEST(CompareTable, RowsInOrderWithTheirValues) {
  const CompareTable t = twoSetUps();
  std::vector<std::string> keys;
  for (const CompareRow& r : t.rows) keys.push_back(r.key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"game-average", "game-spread", "game-largest",
                                      "game-smallest", "expected", "sd", "smallest", "largest",
                                      "p5", "p50", "p95", "zero-chance", "hits-to-kill", "hits-50",
                                      "hits-90", "hits-99", "kill-bound", "vs-baseline"}));
  // The first set-up is the baseline, so it stands at 0 against itself. The second has 24.75
  // expected against 22.5, which is 2.25 / 22.5 or 10% more. The comparison is exact: worked out
  // in doubles as (24.75 / 22.5 - 1) * 100 it would come out slightly above 10 and fail.
  EXPECT_EQ(t.row("vs-baseline")->values[0].number, 0);
  EXPECT_EQ(t.row("vs-baseline")->values[1].number, 10);
  EXPECT_FALSE(t.row("hits-99")->values[1].known());
  // Without an enemy the kill rows are left out altogether, and row() answers nullptr for a key it
  // does not find.
  EXPECT_EQ(twoSetUps(std::nullopt).row("hits-50"), nullptr);
}

// A set-up whose figures were not worked out (no game played, no exact
// figures) has none in any row.
TEST(CompareTable, FiguresNotWorkedOutAreNone) {
  const CompareTable t =
      compareTable({"none", "sword"}, {sword(), sword()},
                   {SetUpFigures{}, figures(22, 31.4f, 12, 22.5)}, FigureEnemy{.hitPoints = 1000});
  for (const CompareRow& row : t.rows) {
    SCOPED_TRACE(row.key);
    // A missing figure still takes its place in the row, which keeps values in step with the
    // set-ups; the assertion also guards the indexing below.
    ASSERT_EQ(row.values.size(), 2u);
    EXPECT_FALSE(row.values[0].known());
    EXPECT_FALSE(row.isBest(0));
  }
}

// Which value is best depends on the row: the average of 25 beats 22, while 40.40 hits to kill
// beat 44.44.
TEST(CompareTable, BestOfARow) {
  const CompareTable t = twoSetUps();
  EXPECT_TRUE(t.row("game-average")->isBest(1));
  EXPECT_FALSE(t.row("game-average")->isBest(0));
  EXPECT_TRUE(t.row("game-smallest")->isBest(0)) << "a larger smallest hit is better";
  EXPECT_TRUE(t.row("hits-to-kill")->isBest(1)) << "fewer hits are better";
  // Equal values: nothing stands out; a known value beats a missing one
  // (99% not reached within the table).
  EXPECT_FALSE(t.row("sd")->isBest(0));
  EXPECT_FALSE(t.row("zero-chance")->isBest(0));
  EXPECT_TRUE(t.row("hits-99")->isBest(0));
  EXPECT_FALSE(t.row("hits-99")->isBest(1));
  // A set-up alone has nothing to beat, so even its known values are not marked.
  const CompareTable one = compareTable({"sword"}, {sword()}, {figures(22, 31.4f, 12, 22.5)}, {});
  for (const CompareRow& r : one.rows) EXPECT_FALSE(r.isBest(0)) << r.key;
}

// Each set-up is a line here, where the table has it as a column. The single game-spread row opens
// into six columns, and game-overflow is a column although the table has no such row. A value that
// does not exist leaves its cell empty, as the sword's agi and the longbow's hits-99 do, so the
// column count stays the same. Hits to kill are 1000 / 22.5 = 44.44 and 1000 / 24.75 = 40.40.
TEST(CompareCsv, HeaderAndOneRowPerSetUp) {
  const std::string csv = compareCsv(twoSetUps());
  const std::string header =
      "name,mode,str,agi,min,max,req-str,req-agi,ac,blow,pierce,game-average,"
      "game-spread-runs,game-spread-overflows,game-spread-lowest,game-spread-p5,game-spread-p95,"
      "game-spread-highest,game-largest,game-smallest,game-overflow,expected,sd,smallest,"
      "largest,p5,p50,p95,zero-chance,hits-to-kill,hits-50,hits-90,hits-99,kill-bound,"
      "vs-baseline\r\n";
  // Must stop the test on failure: substr below throws if the text is shorter than the header.
  ASSERT_EQ(csv.substr(0, header.size()), header);
  const std::string rest = csv.substr(header.size());
  EXPECT_EQ(rest,
            "sword,weapon,60,,10,25,20,,30,10,20,22,1000,0,20,21,23,24,31.4,12,,22.5,4.125,0,31.4,"
            "3.5,22.5,30.4,"
            "0.0625,44.44444444444444,9,11,12,2e-04,0\r\n"
            "longbow,bow,55,70,8,19,30,40,12,25,9,25,1000,0,23,24,26,27,40.2,10,,24.75,4.125,0,"
            "40.2,3.5,24.75,39.2,"
            "0.0625,40.4040404040404,9,11,,0,10\r\n");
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
  // Nine fields less agi and req-agi, which a weapon does not use; the bow below has all nine.
  EXPECT_EQ(sword["fields"].size(), 7u);
  EXPECT_FALSE(sword["fields"].contains("agi"));
  EXPECT_EQ(sword["fields"]["req-str"], 20);
  EXPECT_EQ(sword["game"]["game-average"], 22);
  // Read back as Single because 31.4 parsed as a double differs from 31.4f, which is about
  // 31.3999996.
  EXPECT_EQ(sword["game"]["game-largest"].get<Single>(), 31.4f);
  EXPECT_TRUE(sword["game"]["game-overflow"].is_null());
  EXPECT_EQ(
      sword["game"]["game-spread"],
      nlohmann::json::parse(
          R"({"runs": 1000, "overflows": 0, "lowest": 20, "p5": 21, "p95": 23, "highest": 24})"));
  EXPECT_EQ(sword["exact"]["sd"], 4.125);
  EXPECT_EQ(sword["kill"]["hits-99"], 12);
  EXPECT_EQ(sword["kill"]["kill-bound"], 0.0002);
  EXPECT_EQ(sword["vs-baseline"], 0);
  const auto& bow = json["set-ups"][1];
  EXPECT_EQ(bow["fields"].size(), 9u);
  // A figure that does not exist is a null under its key, not a missing key: operator[] on a const
  // object needs the key to be there. Fields a mode does not use are left out instead, hence
  // contains() above.
  EXPECT_TRUE(bow["kill"]["hits-99"].is_null());
  EXPECT_EQ(bow["vs-baseline"], 10);
  const auto plain = nlohmann::json::parse(compareJson(twoSetUps(std::nullopt), "1.0.0"));
  EXPECT_TRUE(plain["enemy-hp"].is_null());
  EXPECT_TRUE(plain["set-ups"][0]["kill"].is_null());
}

// Every number is the shortest text that reads back to the same double, as
// in CSV, where a plain writer of doubles would now and then add a digit.
TEST(CompareJson, NumbersAreTheShortestThatReadBack) {
  // The last two are the smallest positive double and the largest finite one.
  for (double v : {-2.877198419791708e17, -7.07760101565399e16, 4.576836980205158e16,
                   -2.522923758208279e-228, 0.1, 1e21, 5e-324, 1.7976931348623157e308}) {
    SCOPED_TRACE(v);
    SetUpFigures f = figures(1, 1, 1, v);
    const CompareTable t = compareTable({"a\"\\"}, {sword()}, {f}, {});
    const std::string text = compareJson(t, "1.0.0");
    // The comma and newline belong to the search, so a number with extra digits at its end would
    // not match.
    EXPECT_NE(text.find("\"expected\": " + shortestNumber(v) + ",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"a\\\"\\\\\",\n"), std::string::npos) << text;
    EXPECT_EQ(nlohmann::json::parse(text)["set-ups"][0]["exact"]["expected"].get<double>(), v);
  }
}

// Checked on the text itself, since nlohmann::json sorts the keys of an object when parsing and
// would hide their order.
TEST(CompareJson, OrderOfKeysAndIndent) {
  const std::string text = compareJson(twoSetUps(std::nullopt), "1.0.0");
  const std::string start =
      "{\n  \"program\": \"damage-estimator\",\n  \"version\": \"1.0.0\",\n  \"enemy-hp\": "
      "null,\n  \"enemy\": null,\n  \"baseline\": \"sword\",\n  \"set-ups\": [\n    {\n      "
      "\"name\": \"sword\",\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_LT(text.find("\"game\""), text.find("\"exact\""));
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
