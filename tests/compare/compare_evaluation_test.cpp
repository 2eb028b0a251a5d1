/*
 * Runs comparisons from request to printed output and holds them against figures worked out
 * directly. A request goes through compareRefusal, then runCompare, and its result through
 * compareOutput in a chosen format. The JSON is parsed back and compared with hitFigures and
 * gameEstimate called on the same set-ups. A clock that stands still makes the two game estimates
 * comparable.
 */
#include "compare/compare_evaluation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "compare/compare_output.h"
#include "figures/hit_figures.h"

namespace {

// A constant reading keeps the estimate repeatable: the average inside runCompare has to equal
// that of a separate gameEstimate call given its own FixedClock.
class FixedClock final : public TimeOfDay {
 public:
  Single clockSeconds() override { return 45296.78125f; }
};

// Each call makes a new clock owned by whoever called, so no clock object is shared between
// estimates.
const ClockMaker fixedClock = [] { return std::make_unique<FixedClock>(); };

// The values run str, agi, min, max, req-str, req-agi, ac, blow, pierce; the sword's two zeros are
// the bow-only agi and req-agi.
const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
const ::SetUp bow{Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}};

TEST(CompareEvaluation, RefusedUpFrontNamingTheSetUp) {
  ::SetUp slow;
  // These values are refused for the time they would take, not for their size; the set-up further
  // down with a max of 1e20 is too large and yet accepted.
  slow[SetUpField::max] = 1e9f;
  slow[SetUpField::blow] = 3000;
  slow[SetUpField::pierce] = 300;
  slow[SetUpField::ac] = 50;
  const CompareRequest request{{{"small", ::SetUp{}}, {"slow\x1b", slow}}, {}};
  EXPECT_EQ(compareRefusal(request),
            "set-up 'slow\\x1B': its exact figures would take more than about a second to work "
            "out");
  EXPECT_FALSE(compareRefusal({{{"small", ::SetUp{}}}, {.hitPoints = 1000}}));
  // Values beyond the exact figures are no refusal: the game's estimate is
  // shown all the same.
  ::SetUp huge;
  huge[SetUpField::max] = 1e20f;
  const CompareRequest beyond{{{"small", ::SetUp{}}, {"huge", huge}}, {.hitPoints = 1000}};
  EXPECT_FALSE(compareRefusal(beyond));
  const CompareResult result = runCompare(beyond, fixedClock, nullptr, 2);
  EXPECT_EQ(result.failure, "");
  // noExact runs parallel to the set-ups: an empty text means the exact figures are there,
  // otherwise it holds the reason they are not.
  EXPECT_EQ(result.table.noExact[0], "");
  EXPECT_EQ(result.table.noExact[1],
            "its values are too large or have too many rolls for the exact figures");
}

// Every format carries the figures worked out for each set-up alone.
TEST(CompareEvaluation, FiguresOfEachSetUpInEveryFormat) {
  const CompareRequest request{{{"sword", sword}, {"bow", bow}}, {.hitPoints = 1000}};
  std::atomic<std::size_t> done{0};
  const CompareResult result = runCompare(request, fixedClock, &done, 2);
  EXPECT_EQ(done.load(), 2u);
  EXPECT_EQ(result.failure, "");
  const PrintSettings settings{{}, "9.9"};
  const auto json = nlohmann::json::parse(compareOutput(result, OutputFormat::json, settings));
  for (std::size_t i = 0; i < 2; ++i) {
    std::string why;
    const auto alone = hitFigures(request.setUps[i].setUp, {.enemyHp = 1000}, why);
    ASSERT_TRUE(alone);
    const auto& entry = json["set-ups"][i];
    // Exact equality is meant: the printed number must read back to the same double, not merely a
    // close one.
    EXPECT_EQ(entry["exact"]["expected"].get<double>(), alone->expected);
    EXPECT_EQ(entry["exact"]["p95"].get<Single>(), alone->p95);
    // hits99 is dereferenced unchecked, so a set-up used here must reach a 99% chance of a kill.
    EXPECT_EQ(entry["kill"]["hits-99"].get<int>(), *alone->kill->hits99);
    FixedClock clock;
    const GameEstimate game = gameEstimate(request.setUps[i].setUp, clock);
    EXPECT_EQ(entry["game"]["game-average"].get<int>(), game.average);
  }
  EXPECT_EQ(json["version"], "9.9");
  EXPECT_EQ(compareOutput(result, OutputFormat::csv, settings).substr(0, 10), "name,mode,");
  EXPECT_EQ(compareOutput(result, OutputFormat::text, settings).substr(0, 20),
            std::string(20, ' '));
}

// The picture asks for the distributions instead of the table: no run, no
// kill figures.
TEST(CompareEvaluation, ThePictureWorksOutTheDistributions) {
  EXPECT_TRUE(printsDistributions(OutputFormat::svg));
  EXPECT_FALSE(printsDistributions(OutputFormat::text));
  // The trailing true asks for the picture, which leaves the table without rows.
  const CompareRequest request{{{"sword", sword}, {"bow", bow}}, {.hitPoints = 1000}, true};
  const CompareResult result = runCompare(request, fixedClock);
  EXPECT_TRUE(result.table.rows.empty());
  ASSERT_EQ(result.picture.series.size(), 2u);
  EXPECT_EQ(result.picture.series[1].name, "bow");
  const std::string svg = compareOutput(result, OutputFormat::svg, {});
  EXPECT_NE(svg.find("<title>damage of one hit</title>"), std::string::npos);
}

TEST(CompareEvaluation, EveryFormatHasItsPrinter) {
  EXPECT_EQ(formatList(compareFormats()), "text, csv, json, svg or markdown");
  for (const char* name : {"text", "csv", "json", "svg", "markdown"}) {
    EXPECT_EQ(formatName(*formatNamed(name)), name);
  }
  // Names are matched by case, so "JSON" finds no format although "json" does.
  EXPECT_FALSE(formatNamed("JSON"));
  EXPECT_FALSE(formatNamed(""));
}

}  // namespace
