/*
 * Runs whole simulations with chosen inputs, prints the extra report sections for them into a
 * string, and checks that text byte for byte or by reading it back. One helper fills an
 * EstimatorState by running the simulator, and the other turns that state and a set of options
 * into the printed bytes, so a run has to come before any printing. Fixed-damage inputs give
 * figures that can be checked by hand. Wide or huge inputs test the layout, the row limits and the
 * cases where exact work is refused or rounded.
 */
#include "estimator/report_extras.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "estimator/hit_simulator.h"
#include "support/fakes.h"

namespace {

// Prints to a redirected console, so the result holds the raw bytes with their \r\n line ends. The
// expected texts and the offsets in the tests below depend on that.
std::string extrasOf(EstimatorState& state, Mode mode, const ReportOptions& options) {
  StringSink sink;
  Console console = redirectedConsole(sink, nullptr);
  printReportExtras(console.screen, state, mode, options);
  return sink.bytes();
}

// Bonuses not passed in stay 0 because the state starts zeroed. The random source is
// value-initialised and the clock is scripted, so a test does not depend on the time of day. The
// returned state carries the hits that the histogram and the "this run" column are read from.
EstimatorState runOf(Single min, Single max, Single blow, Single piercing, Single ac) {
  EstimatorState state{};
  state.minDamage = min;
  state.maxDamage = max;
  state.powerfulBlow = blow;
  state.armorPiercing = piercing;
  state.enemyAc = ac;
  Console console = screenConsole();
  RandomSource random{};
  std::vector<Single> readings;
  // The readings rise in steps of 0.01 from 0 to about 300, so the clock the simulator sees moves
  // forward from one reading to the next.
  for (int i = 0; i < 30000; ++i) readings.push_back(static_cast<Single>(i) * 0.01f);
  FakeClock clock(readings);
  HitSimulator::run(console, state, Mode::weapon, random, clock);
  return state;
}

TEST(ReportExtras, NothingAskedNothingPrinted) {
  EXPECT_FALSE(wantsExtras(ReportOptions{}));
  // A hit point figure alone is enough to ask for extras, even with both flags off.
  EXPECT_TRUE(wantsExtras(ReportOptions{false, false, 30.0}));
}

TEST(ReportExtras, ExactFiguresForTheFixedHit) {
  // With minimum and maximum both 10 there is no spread: every hit is 10.1, so the exact and
  // simulated columns must agree and the difference is +0.00.
  EstimatorState state = runOf(10, 10, 0, 0, 0);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{true, false, {}});
  EXPECT_EQ(text,
            "Exact figures for one hit, for rolls spread evenly:\r\n"
            "              exact         this run      difference\r\n"
            "Average       10.10         10.10         +0.00\r\n"
            "Maximum       10.1          10.1\r\n"
            "Minimum       10.1          10.1\r\n"
            "Chance of 0   0.0%\r\n"
            "Median        10.1\r\n"
            "Percentile 10 10.1\r\n"
            "Percentile 90 10.1\r\n"
            "\r\n");
}

TEST(ReportExtras, HistogramRowsAddUpAndStayWithinTheLine) {
  EstimatorState state = runOf(1, 100, 30, 5, 3);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{true, true, {}});
  const std::size_t start = text.find("Your 10000 hits by damage:\r\n");
  // This must stop the test, since the offsets worked out below mean nothing when the title is
  // absent.
  ASSERT_NE(start, std::string::npos);
  int rows = 0, hits = 0;
  std::size_t at = text.find("\r\n", start) + 2;
  at = text.find("\r\n", at) + 2;  // the header
  // An empty line ends the table: there the next line break is found at the starting position
  // itself. Adding 2 steps over the two bytes of \r\n.
  for (std::size_t end; (end = text.find("\r\n", at)) != at; at = end + 2) {
    const std::string row = text.substr(at, end - at);
    EXPECT_LE(row.size(), 80u) << row;
    // Columns 23 to 29 hold the count, aligned right, and stoi skips the blanks before it.
    hits += std::stoi(row.substr(23, 7));
    ++rows;
  }
  EXPECT_LE(rows, 16);
  EXPECT_GE(rows, 8);
  // The sum equals the number of hits only if no hit is dropped or counted in two rows.
  EXPECT_EQ(hits, hitCount);
  EXPECT_NE(text.find('\xDB'), std::string::npos);
}

TEST(ReportExtras, KillTableForTheFixedHit) {
  // Nine hits give 90.9, short of 100, and ten give 101, so the chance jumps from 0 to 100% in one
  // step and all three percentiles are 10.
  EstimatorState state = runOf(10, 10, 0, 0, 0);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{false, false, 100.0});
  EXPECT_EQ(text,
            "Chance to kill an enemy of 100 hit points within n hits:\r\n"
            " 9:   0.0%    10: 100.0%\r\n"
            "Expected number of hits: 10.00\r\n"
            "Hits for a 50%, 90%, 99% chance: 10, 10, 10\r\n"
            "\r\n");
}

TEST(ReportExtras, InputsTooLargeGetOneClearLine) {
  // The range up to 1e20 is refused by both sections, and each prints its own line, so asking for
  // two sections gives two lines.
  EstimatorState state = runOf(0, 1e20f, 0, 0, 0);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{true, false, 50.0});
  EXPECT_EQ(text,
            "Exact figures: too large to work out in about a second for these inputs.\r\n\r\n"
            "Kill chances: too large to work out in about a second for these inputs.\r\n\r\n");
}

TEST(ReportExtras, KillTablesWithExactEdges) {
  struct Case {
    const char* name;
    Single min, max, blow, piercing, ac;
    double hitPoints;
    const char* expected;
  };
  // In the second case one hit kills 94.8% of the time and the other 5.2% need a second, hence the
  // expected 1.05 hits. One hit passes the 50% and 90% marks but not 99%, which gives 1, 1, 2.
  const Case cases[] = {
      {"ten hits of 10.1 are just over 101", 10, 10, 0, 0, 0, 101,
       "Chance to kill an enemy of 101 hit points within n hits:\r\n"
       " 9:   0.0%    10: 100.0%\r\n"
       "Expected number of hits: 10.00\r\n"
       "Hits for a 50%, 90%, 99% chance: 10, 10, 10\r\n"
       "\r\n"},
      {"two hits of at least 6.1 always bring down 10", 10, 20, 30, 10, 5, 10,
       "Chance to kill an enemy of 10 hit points within n hits:\r\n"
       " 1:  94.8%     2: 100.0%\r\n"
       "Expected number of hits: 1.05\r\n"
       "Hits for a 50%, 90%, 99% chance: 1, 1, 2\r\n"
       "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EstimatorState state = runOf(c.min, c.max, c.blow, c.piercing, c.ac);
    EXPECT_EQ(extrasOf(state, Mode::weapon, ReportOptions{false, false, c.hitPoints}), c.expected);
  }
  // Hits of at most 26: three can never bring down 100, four can but
  // hardly; the bound of the chances is stated.
  EstimatorState state = runOf(10, 20, 30, 10, 5);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{false, false, 100.0});
  // The title line with its line break is 58 characters long, so this position proves that the
  // table opens with 4 hits and has no row for 3.
  EXPECT_EQ(text.find(" 4:  <0.1%     5:"), 58u) << text;
  EXPECT_NE(text.find("\r\nThe chances are right to within 0.0"), std::string::npos) << text;
}

TEST(ReportExtras, KillTableGoesOnUntilAChanceCanBeAboveZero) {
  // Two hits of 10.1 (the Single just above) fall short of 20.200001 by less
  // than a grid cell: the grid alone once ended the table at 2 hits, below
  // the expected number.
  EstimatorState state = runOf(10, 10, 0, 0, 0);
  // Two hits come to about 20.2000008, just under 20.200001, so the row for 2 must read 0.0% and
  // the kill comes at 3.
  EXPECT_EQ(extrasOf(state, Mode::weapon, ReportOptions{false, false, 20.200001}),
            "Chance to kill an enemy of 20.200001 hit points within n hits:\r\n"
            " 2:   0.0%     3: 100.0%\r\n"
            "Expected number of hits: 3.00\r\n"
            "Hits for a 50%, 90%, 99% chance: 3, 3, 3\r\n"
            "\r\n");
}

// The rows where the chance moves: from the last below 1% to the first at
// 99.9% or more, at most 20, thinned evenly with the first and the last
// kept. Against 300 and 500 hit points the first twenty hits once all read
// 0.0% or <0.1% while the kill took 38 or 87 hits.
TEST(ReportExtras, KillTableShowsTheRowsWhereTheChanceMoves) {
  EstimatorState state = runOf(1, 15, 10, 5, 3);
  for (double hitPoints : {300.0, 500.0, 1e6}) {
    SCOPED_TRACE(hitPoints);
    const std::string text = extrasOf(state, Mode::weapon, ReportOptions{false, false, hitPoints});
    std::vector<std::string> items;
    std::vector<double> chances;
    std::size_t at = text.find("\r\n") + 2;
    // The rows end where the "Expected number of hits" line begins. The variable end is set inside
    // the body, before the step that uses it.
    for (std::size_t end; text.compare(at, 9, "Expected ") != 0; at = end + 2) {
      end = text.find("\r\n", at);
      const std::string row = text.substr(at, end - at);
      std::istringstream words(row);
      // One printed row can hold several entries, so the words are taken in pairs: a hit count
      // with its colon, then a chance.
      for (std::string hits, chance; words >> hits >> chance;) {
        items.push_back(hits.substr(0, hits.size() - 1));
        // "<0.1%" and ">99.9%" are not plain numbers, so they count as 0.05% and 99.95%, the
        // middle of the range each one covers. For the others stod stops at the percent sign:
        // "94.8%" gives 0.948.
        chances.push_back(chance[0] == '<'   ? 0.0005
                          : chance[0] == '>' ? 0.9995
                                             : std::stod(chance) / 100);
      }
    }
    // The checks on the second entry and the last but one index into the list, so fewer than two
    // entries must stop the test here.
    ASSERT_GE(items.size(), 2u) << text;
    EXPECT_LE(items.size(), 20u) << text;
    // As printed, to a tenth of a percent.
    EXPECT_LE(chances.front(), 0.01 + 1e-9) << text;
    // Only the first entry may lie in the flat start; the second must already be at about 1%.
    EXPECT_GE(chances[1], 0.0095) << text;
    EXPECT_GE(chances.back(), 0.999 - 1e-9) << text;
    // The last but one may print as 99.9% through rounding, but ">99.9%" there, read as 0.9995,
    // would mean the table ran on too long.
    EXPECT_LE(chances[chances.size() - 2], 0.999 + 1e-9) << text;
    EXPECT_GT(std::stod(items.front()), 20) << text;
    EXPECT_NE(text.find("\r\nHits for a 50%, 90%, 99% chance: "), std::string::npos) << text;
  }
}

// Past 2^64 hits (43.43 against 8.82e20 hit points): the table is printed,
// where a 64-bit count once spun for ever.
TEST(ReportExtras, KillTableBeyondSixtyFourBitsOfHits) {
  EstimatorState state = runOf(43, 43, 0, 0, 0);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{false, false, 8.82e20});
  // The count is about 2.03e19, above 2^64 at about 1.84e19. Only its first 15 of 20 digits are
  // compared, so the rows on both sides of the jump match the same prefix.
  EXPECT_NE(text.find(":   0.0%  203085423394502"), std::string::npos) << text;
  EXPECT_NE(text.find(": 100.0%\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nHits for a 50%, 90%, 99% chance: 203085423394502"), std::string::npos)
      << text;
}

TEST(ReportExtras, EveryHitZeroIsCertain) {
  // An armour class of 1000 brings every hit down to 0, so one histogram row holds all 10000 hits.
  EstimatorState state = runOf(10, 20, 30, 10, 1000);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{true, true, {}});
  EXPECT_NE(text.find("Chance of 0   100.0%\r\n"), std::string::npos) << text;
  // The bracketed percentage appears with the exact figures switched on; the histogram printed
  // alone in the next test has none.
  EXPECT_NE(text.find("         0 -             10000  100.0% (100.0%) "), std::string::npos)
      << text;
}

TEST(ReportExtras, SingleValueRowShowsTheHitAsTheReportDoes) {
  EstimatorState state = runOf(10, 10, 0, 0, 0);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{false, true, {}});
  EXPECT_NE(text.find("\r\n      10.1 -             10000  100.0% \xDB"), std::string::npos)
      << text;
}

TEST(ReportExtras, LargeRangesShowOnlyCertainDecimals) {
  // A million values and 30 blow rolls: summed in closed form, where the
  // hits' rounding to a Single (ulp 1/8 here) can move the second decimal.
  EstimatorState state = runOf(0, 1e6f, 30, 0, 0);
  const std::string text = extrasOf(state, Mode::weapon, ReportOptions{true, false, {}});
  // The label and its padding take 14 characters, so the figure starts at that offset and runs to
  // the next blank.
  const std::size_t at = text.find("Average       ");
  ASSERT_NE(at, std::string::npos);
  const std::string figure = text.substr(at + 14, text.find(' ', at + 14) - at - 14);
  // No decimal point at all is expected: the average must be cut to whole numbers when its
  // decimals are not certain.
  EXPECT_EQ(figure.find('.'), std::string::npos) << text;
}

}  // namespace
