/*
 * Takes a request through compareRefusal, runCompare and compareOutput, and compares the parsed
 * JSON with direct calls of hitFigures and gameEstimate. The request keeps names and set-ups in
 * two parallel lists, followed by the enemy's hit points or nullopt. A fixed clock lets the two
 * game estimates agree.
 */
#include "compare/compare_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "figures/hit_figures.h"

namespace {

// Two instances give the same reading, so an estimate made here can equal one made inside
// runCompare.
class FixedClock final : public TimeOfDay {
 public:
  Single clockSeconds() override { return 45296.78125f; }
};

const ClockMaker fixedClock = [] { return std::make_unique<FixedClock>(); };

TEST(CompareRun, RefusedUpFrontNamingTheSetUp) {
  ::SetUp huge;
  // One set-up beyond the exact figures refuses the whole request, though "small" is fine; the
  // message names the culprit with its control byte written out as \x1B.
  huge[SetUpField::max] = 1e20f;
  const CompareRequest request{{"small", "huge\x1b"}, {::SetUp{}, huge}, std::nullopt};
  EXPECT_EQ(compareRefusal(request),
            "set-up 'huge\\x1B': its values are too large or have too many rolls for the exact "
            "figures");
  EXPECT_FALSE(compareRefusal({{"small"}, {::SetUp{}}, 1000}));
}

// Every format carries the figures worked out for each set-up alone.
TEST(CompareRun, FiguresOfEachSetUpInEveryFormat) {
  const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
  const ::SetUp bow{Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}};
  const CompareRequest request{{"sword", "bow"}, {sword, bow}, 1000};
  const CompareTable table = runCompare(request, fixedClock);
  const auto json = nlohmann::json::parse(compareOutput(table, CompareFormat::json, {}, "9.9"));
  // The index serves names, set-ups and JSON entries alike, so the output must keep the order of
  // the request.
  for (std::size_t i = 0; i < 2; ++i) {
    std::string why;
    const auto alone = hitFigures(request.setUps[i], {.enemyHp = 1000}, why);
    ASSERT_TRUE(alone);
    const auto& entry = json["set-ups"][i];
    EXPECT_EQ(entry["exact"]["expected"].get<double>(), alone->expected);
    // Widening to double is exact, so the parsed number has to match p95 to the last bit.
    EXPECT_EQ(entry["exact"]["p95"].get<double>(), static_cast<double>(alone->p95));
    EXPECT_EQ(entry["kill"]["hits-99"].get<int>(), *alone->kill->hits99);
    FixedClock clock;
    const GameEstimate game = gameEstimate(request.setUps[i], clock);
    EXPECT_EQ(entry["game"]["game-average"].get<int>(), game.average);
  }
  EXPECT_EQ(json["version"], "9.9");
  // Only the opening is compared: the CSV begins with its header, the text with the blank space
  // above the row labels.
  EXPECT_EQ(compareOutput(table, CompareFormat::csv, {}, "9.9").substr(0, 10), "name,mode,");
  EXPECT_EQ(compareOutput(table, CompareFormat::text, {}, "9.9").substr(0, 20),
            std::string(20, ' '));
}

TEST(CompareRun, FormatNames) {
  EXPECT_EQ(compareFormatNamed("text"), CompareFormat::text);
  EXPECT_EQ(compareFormatNamed("csv"), CompareFormat::csv);
  EXPECT_EQ(compareFormatNamed("json"), CompareFormat::json);
  EXPECT_EQ(compareFormatNamed("svg"), CompareFormat::svg);
  // Upper case is not folded, and an empty name does not fall back to a default format.
  EXPECT_FALSE(compareFormatNamed("JSON"));
  EXPECT_FALSE(compareFormatNamed(""));
}

}  // namespace
