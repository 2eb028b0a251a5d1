// The game's spread: each run under a clock that stands still is the run the
// dialogue plays (the same hits, additions and Overflows, worked out the
// short way), and the spread reads its runs as the dialogue prints them.
#include "figures/game_spread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "estimator/hit_simulator.h"
#include "figures/game_estimate.h"
#include "numerics/float_settings.h"
#include "support/fakes.h"

namespace {

// Set-ups whose runs end every way a run ends.
const ::SetUp setUps[] = {
    {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}},      // a sword, often 0
    {Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}},         // a bow
    {Mode::weapon, {0, 0, 20000, 40000, 0, 0, 0, 0, 0}},     // averages near the largest
    {Mode::weapon, {0, 0, 40000, 40000, 0, 0, 0, 0, 0}},     // the average overflows
    {Mode::weapon, {0, 0, 1e37f, 3e38f, 0, 0, 0, 0, 0}},     // the total overflows
    {Mode::weapon, {0, 0, 1e38f, 3.4e38f, 0, 0, 0, 50, 0}},  // a hit overflows
};

TEST(GameSpread, EachRunIsTheDialoguesUnderAClockThatStandsStill) {
  establishFloatSettings();
  for (const ::SetUp& setUp : setUps) {
    for (int i = 0; i < spreadRuns; i += 37) {
      SCOPED_TRACE(i);
      const Single reading = spreadReading(i);
      FakeClock clock({reading});
      const GameEstimate game = gameEstimate(setUp, clock);
      const RunAverage average = frozenClockAverage(setUp, reading);
      if (game.outcome == GameOutcome::played) {
        ASSERT_TRUE(average);
        EXPECT_EQ(*average, game.average);
      } else {
        EXPECT_FALSE(average);
      }
    }
  }
}

// The short way leaves the generator as the run does, and raises an
// Overflow from the same store.
TEST(GameSpread, TheGeneratorAndTheOverflowSiteAsTheRunLeavesThem) {
  establishFloatSettings();
  for (const ::SetUp& setUp : setUps) {
    for (Single reading : {0.0f, 43200.0f, 45296.78125f, 86399.9921875f}) {
      SCOPED_TRACE(reading);
      EstimatorState state;
      enterAnswers(setUp, state);
      RandomSource played;
      played.randomState = 0x123456;
      FakeClock clock({reading});
      std::optional<ErrorLocation> playedSite;
      try {
        playHits(state, setUp.mode, played, clock);
      } catch (const ProgramEnd& end) {
        playedSite = end.location;
      }
      RandomSource frozen;
      frozen.randomState = 0x123456;
      std::optional<ErrorLocation> frozenSite;
      Single total = 0;
      try {
        total = frozenClockTotal(hitInputsOf(setUp), frozen, reading);
      } catch (const ProgramEnd& end) {
        frozenSite = end.location;
      }
      EXPECT_EQ(frozenSite, playedSite);
      EXPECT_EQ(frozen.randomState, played.randomState);
      if (!playedSite) {
        EXPECT_EQ(total, state.totalDamage);
      }
    }
  }
}

// The runs side by side, eight at a time, give each run's own total.
TEST(GameSpread, RunsSideBySideAreEachRunsOwn) {
  establishFloatSettings();
  for (const ::SetUp& setUp : setUps) {
    std::vector<Single> readings;
    for (int i = 0; i < 21; ++i) readings.push_back(spreadReading(i * 47, spreadRuns));
    const std::vector<std::optional<Single>> totals =
        frozenClockTotals(hitInputsOf(setUp), readings);
    ASSERT_EQ(totals.size(), readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
      SCOPED_TRACE(i);
      RandomSource random;
      try {
        const Single total = frozenClockTotal(hitInputsOf(setUp), random, readings[i]);
        ASSERT_TRUE(totals[i]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*totals[i]), std::bit_cast<std::uint32_t>(total));
      } catch (const ProgramEnd&) {
        EXPECT_FALSE(totals[i]);
      }
    }
  }
}

TEST(GameSpread, TheMiddleNinetyPercentOfTheRuns) {
  establishFloatSettings();
  const ::SetUp& sword = setUps[0];
  std::vector<RunAverage> runs;
  for (int i = 0; i < spreadRuns; ++i) runs.push_back(frozenClockAverage(sword, spreadReading(i)));
  std::sort(runs.begin(), runs.end());
  const GameSpread spread = gameSpread(sword);
  EXPECT_EQ(spread.runs, spreadRuns);
  EXPECT_EQ(spread.overflows, 0);
  EXPECT_EQ(spread.lowest, runs.front());
  EXPECT_EQ(spread.highest, runs.back());
  // 50 runs below the middle's lowest, 50 above its highest.
  EXPECT_EQ(spread.low, runs[50]);
  EXPECT_EQ(spread.high, runs[949]);
  // The sword's exact expected damage is 8.07: the runs stray around it.
  EXPECT_LE(*spread.lowest, 8);
  EXPECT_GE(*spread.highest, 8);

  const GameSpread overflowing = gameSpread(setUps[3]);
  EXPECT_EQ(overflowing.overflows, spreadRuns);
  EXPECT_FALSE(overflowing.lowest);
  // 40 runs: 2 at either end left out.
  std::vector<RunAverage> few;
  for (int i = 0; i < 40; ++i) few.push_back(frozenClockAverage(setUps[2], spreadReading(i, 40)));
  std::sort(few.begin(), few.end());
  const GameSpread near = gameSpread(setUps[2], 40);
  EXPECT_EQ(near.runs, 40);
  EXPECT_EQ(near.low, few[2]);
  EXPECT_EQ(near.high, few[37]);
}

TEST(GameSpread, ReadingsSteppedThroughADay) {
  EXPECT_EQ(spreadReading(0), 0.0f);
  EXPECT_EQ(spreadReading(500), 43200.0f);
  EXPECT_EQ(spreadReading(1), secondsFromHundredths(8640));
  EXPECT_EQ(spreadReading(999), secondsFromHundredths(8631360));
}

}  // namespace
