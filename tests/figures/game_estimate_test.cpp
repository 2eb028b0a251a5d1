#include "figures/game_estimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/dialogue_driver.h"
#include "support/fakes.h"

namespace {

// Clock readings that move on every few draws, so the run is not one
// repeated stretch of 256 draws.
std::vector<Single> movingClock() {
  std::vector<Single> readings;
  for (int i = 0; i < 30000; ++i) readings.push_back(45296.78f + static_cast<Single>(i / 7) / 64);
  return readings;
}

// The dialogue answered with these keys, to its end; its record after the
// last report.
EstimatorState dialogueRecord(const std::string& script, std::vector<Single> readings) {
  StringSink sink;
  ScriptedKeys keys(script);
  Console console = redirectedConsole(sink, &keys);
  RandomSource random;
  FakeClock clock(std::move(readings));
  DialogueDriver driver{console, random, clock};
  try {
    driver.run();
  } catch (const ProgramEnd&) {
  }
  return driver.state;
}

TEST(GameEstimate, IsWhatTheDialogueReportsForTheSameAnswersAndClock) {
  struct Case {
    std::string keys;
    ::SetUp setUp;
  };
  const Case cases[] = {
      {"w\r60\r10\r25\r20\r30\r10\r20\re\r", {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}}},
      {"b\r55\r70\r8\r19\r30\r40\r12\r25\r9\re\r", {Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const EstimatorState dialogue = dialogueRecord(c.keys, movingClock());
    FakeClock clock(movingClock());
    const GameEstimate game = gameEstimate(c.setUp, clock);
    EXPECT_EQ(clock.reads(), 30000u);
    EXPECT_EQ(game.outcome, GameOutcome::played);
    EXPECT_EQ(game.average, dialogue.averageDamage);
    EXPECT_EQ(game.largest, dialogue.maximumDamage);
    EXPECT_EQ(game.smallest, dialogue.minimumDamage);
    EXPECT_LT(*game.smallest, *game.largest);
  }
}

TEST(GameEstimate, StartsFromAFreshRandomSourceUnlessGivenOne) {
  const ::SetUp setUp{Mode::weapon, {0, 0, 1, 100, 0, 0, 0, 50, 0}};
  FakeClock first(movingClock());
  FakeClock second(movingClock());
  RandomSource fresh;
  const GameEstimate a = gameEstimate(setUp, first);
  const GameEstimate b = gameEstimate(setUp, fresh, second);
  EXPECT_EQ(a.average, b.average);
  EXPECT_EQ(a.largest, b.largest);
  EXPECT_EQ(a.smallest, b.smallest);
  // A given source is left where the dialogue's would be: 30,000 draws on,
  // its low byte member 30000 mod 256 of its own cycle.
  std::uint32_t low = 0;
  for (int i = 0; i < 30000 % 256; ++i) low = (253 * low + 195) % 256;
  EXPECT_EQ(fresh.randomState & 0xFF, low);
}

// An Overflow of the dialogue is one of the estimate's results.
TEST(GameEstimate, OverflowIsAResult) {
  struct Case {
    const char* what;
    ::SetUp setUp;
    GameOutcome outcome;
    std::optional<Single> extreme;
  };
  const Case cases[] = {
      // 1.01e38 per hit: the fourth addition to the total overflows.
      {"at a hit",
       {Mode::weapon, {0, 0, 1e38f, 1e38f, 0, 0, 0, 0, 0}},
       GameOutcome::overflowAtHit,
       std::nullopt},
      // 40400 per hit: the run ends, its average does not fit.
      {"at the average",
       {Mode::weapon, {0, 0, 40000, 40000, 0, 0, 0, 0, 0}},
       GameOutcome::overflowAtAverage,
       40400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock({100.0f});
    const GameEstimate game = gameEstimate(c.setUp, clock);
    EXPECT_EQ(game.outcome, c.outcome);
    EXPECT_EQ(game.largest, c.extreme);
    EXPECT_EQ(game.smallest, c.extreme);
  }
}

TEST(GameEstimate, EdgesOfTheRun) {
  FakeClock clock({0.0f});
  // Every hit the Single nearest to 10.1; the total is 101009.65625.
  const GameEstimate tenPointOne =
      gameEstimate({Mode::weapon, {0, 0, 10, 10, 0, 0, 0, 0, 0}}, clock);
  EXPECT_EQ(tenPointOne.average, 10);
  EXPECT_EQ(tenPointOne.largest, 10.1f);
  EXPECT_EQ(tenPointOne.smallest, 10.1f);
  // Armour that nothing gets through: every hit 0.
  const GameEstimate nothing = gameEstimate({Mode::bow, {0, 0, 1, 5, 0, 0, 100, 0, 0}}, clock);
  EXPECT_EQ(nothing.outcome, GameOutcome::played);
  EXPECT_EQ(nothing.average, 0);
  EXPECT_EQ(nothing.largest, 0.0f);
  EXPECT_EQ(nothing.smallest, 0.0f);
}

}  // namespace
