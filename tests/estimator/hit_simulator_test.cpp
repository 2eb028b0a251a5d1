/*
 * Checks runs of 10000 simulated hits against exact figures: the damage stored for each hit, the
 * running total, the number of clock readings, the generator's final state and what the screen
 * shows. A scripted clock makes the runs repeatable, because every random draw follows a reseed
 * from the clock and each hit takes three draws. Most tests go through HitSimulator::run with a
 * console; the last two drive playHits, which must do the same arithmetic without one.
 */
#include "estimator/hit_simulator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "estimator/hit_model.h"
#include "support/fakes.h"

namespace {

// Each run starts from a fresh console, state and generator, so a test sets only the inputs that
// matter to it.
struct SimulatorRun {
  Console console = screenConsole();
  EstimatorState state{};
  RandomSource random{};
};

TEST(HitSimulator, TenPointOneRunAddsUpToTheRoundedTotal) {
  SimulatorRun run;
  run.state.minDamage = run.state.maxDamage = 10;
  FakeClock clock({43200.0f});
  HitSimulator::run(run.console, run.state, Mode::weapon, run.random, clock);
  for (int i = 1; i <= hitCount; ++i) {
    // With a blow of 0 the blow roll is 1, so a base of 10 gives 10 * 1.01; these bits are the
    // Single nearest 10.1.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(run.state.hitTable[i]), 0x4121999Au) << i;
  }
  EXPECT_EQ(run.state.hitTable[0], 0);
  // Ten thousand times 10.1 is 101000; almost all of the extra 9.65625 comes from rounding the sum
  // to a Single after every hit.
  EXPECT_EQ(run.state.totalDamage, 101009.65625f);
  EXPECT_EQ(clock.reads(), 30000u);
  // The run ends on a cleared screen, position at the top.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(rowText(run.console.screen, r), "") << r;
  EXPECT_EQ(run.console.screen.row, 1);
  EXPECT_EQ(run.console.screen.column, 1);
  EXPECT_EQ(run.console.screen.attribute, 7);
}

TEST(HitSimulator, EveryDrawIsReseededFromItsOwnClockReading) {
  SimulatorRun run;
  run.state.minDamage = 0;
  run.state.maxDamage = 99;
  run.state.powerfulBlow = 50;
  run.state.armorPiercing = 10;
  run.state.enemyAc = 5;
  run.state.strengthBonus = 2;
  // A new reading for every draw of the first hits, so that a draw taken
  // without its own reseed, or out of order, shows.
  std::vector<Single> readings;
  // Ninety readings serve the first 30 hits. Quarters are exact in a Single here and the gaps
  // widen (1000, 1000.25, 1001, 1002.25), so no two readings are equal.
  for (int i = 0; i < 90; ++i) readings.push_back(1000.0f + 0.25f * static_cast<Single>(i * i));
  FakeClock clock(readings);
  HitSimulator::run(run.console, run.state, Mode::weapon, run.random, clock);

  RandomSource expected{};
  FakeClock replay(readings);
  auto draw = [&] {
    reseed(expected, static_cast<double>(replay.clockSeconds()));
    return nextRandom(expected);
  };
  const HitInputs inputs = hitInputsOf(run.state, Mode::weapon);
  Single total = 0;
  for (int i = 1; i <= hitCount; ++i) {
    // Three statements, not three calls inside playHit's argument list: C++ leaves the order of
    // evaluating arguments open, and the draws must keep theirs.
    const Single r1 = draw();
    const Single r2 = draw();
    const Single r3 = draw();
    const Single hit = playHit(inputs, r1, r2, r3).hitDamage;
    ASSERT_EQ(run.state.hitTable[i], hit) << i;
    // Added in Extended but rounded to a Single each time; a total kept in Extended throughout
    // would end on another value.
    total = static_cast<Single>(static_cast<Extended>(total) + hit);
  }
  EXPECT_EQ(run.state.totalDamage, total);
  EXPECT_EQ(run.random.randomState, expected.randomState);
}

TEST(HitSimulator, AnnouncementBlinksAndIsShownBeforeTheHits) {
  StringSink sink;
  Console console = redirectedConsole(sink, nullptr);
  EstimatorState state{};
  RandomSource random{};
  FakeClock clock({1.0f});
  HitSimulator::run(console, state, Mode::weapon, random, clock);
  // The comparison covers all the output, so colour changes and the final clearing must add no
  // bytes when redirected.
  EXPECT_EQ(sink.bytes(),
            "\r\nNow simulating average damage for 10000 hits.\r\n\r\nPlease wait...\r\n\r\n");
  EXPECT_GE(sink.flushes(), 1);
}

TEST(HitSimulator, OverflowStopsTheRunAtTheFourthHitAndLeavesTheAnnouncement) {
  SimulatorRun run;
  // Each hit is 1.01e38, which fits a Single. Three add up to 3.03e38, still below the limit of
  // about 3.4e38; a fourth would make 4.04e38.
  run.state.minDamage = run.state.maxDamage = 1e38f;
  FakeClock clock({5.0f});
  try {
    HitSimulator::run(run.console, run.state, Mode::weapon, run.random, clock);
    FAIL() << "no overflow";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::runTimeError);
    EXPECT_EQ(end.number, ErrorNumber::overflow);
  }
  // Three hits are in the total; the fourth is in its slot, not in the sum.
  EXPECT_NEAR(run.state.totalDamage, 3.03e38f, 1e32f);
  EXPECT_NEAR(run.state.hitTable[4], 1.01e38f, 1e31f);
  EXPECT_EQ(run.state.hitTable[5], 0);
  // Four hits of three draws: the fourth hit was fully rolled before its addition failed.
  EXPECT_EQ(clock.reads(), 12u);

  const Screen& screen = run.console.screen;
  EXPECT_EQ(rowText(screen, 1), "");
  EXPECT_EQ(rowText(screen, 2), "Now simulating average damage for 10000 hits.");
  EXPECT_EQ(rowText(screen, 3), "");
  EXPECT_EQ(rowText(screen, 4), "Please wait...");
  // 135 is 128, the blink bit, plus the normal attribute 7.
  EXPECT_EQ(screen.cell(4, 1).attribute, 135);  // blinking light grey
  EXPECT_EQ(screen.cell(2, 1).attribute, 7);
  EXPECT_EQ(screen.row, 6);
  EXPECT_EQ(screen.attribute, 7);
}

TEST(HitSimulator, ArmourFarAboveTheDamageGivesOnlyZeros) {
  SimulatorRun run;
  run.state.minDamage = 1;
  run.state.maxDamage = 20;
  // Damage reaches about 20 and piercing takes about 10 off the armour, leaving some 490. The hit
  // must stop at 0 instead of going negative and dragging the total down.
  run.state.enemyAc = 500;
  run.state.armorPiercing = 10;
  FakeClock clock({30000.5f});
  HitSimulator::run(run.console, run.state, Mode::weapon, run.random, clock);
  for (int i = 1; i <= hitCount; ++i) ASSERT_EQ(run.state.hitTable[i], 0) << i;
  EXPECT_EQ(run.state.totalDamage, 0);
}

TEST(PlayHits, RecordsWhatTheDialoguesRunRecordsAndShowsNothing) {
  struct Case {
    const char* name;
    Mode mode;
    Single min, max, strength, agility, blow, pierce, ac;
  };
  const Case cases[] = {
      {"weapon", Mode::weapon, 3, 17, 1.5f, 0, 40, 7, 4},
      {"bow", Mode::bow, 0, 99, -2, 0.25f, 10, 30, 12},
      {"min above max", Mode::weapon, 20, 10, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Single> readings;
    // The integer division holds each reading for seven draws. Seven is not a multiple of three,
    // so changes also fall inside a hit: the third hit draws once at 500 and twice at 500.01.
    for (int i = 0; i < 300; ++i) readings.push_back(500.0f + 0.01f * static_cast<Single>(i / 7));
    SimulatorRun dialogue;
    EstimatorState headless{};
    for (EstimatorState* state : {&dialogue.state, &headless}) {
      state->minDamage = c.min;
      state->maxDamage = c.max;
      state->strengthBonus = c.strength;
      state->agilityBonus = c.agility;
      state->powerfulBlow = c.blow;
      state->armorPiercing = c.pierce;
      state->enemyAc = c.ac;
    }
    FakeClock dialogueClock(readings);
    HitSimulator::run(dialogue.console, dialogue.state, c.mode, dialogue.random, dialogueClock);
    RandomSource random{};
    // A second clock over the same readings, as the first run has already used up its own.
    FakeClock clock(readings);
    playHits(headless, c.mode, random, clock);
    EXPECT_EQ(clock.reads(), 30000u);
    EXPECT_EQ(random.randomState, dialogue.random.randomState);
    EXPECT_EQ(headless.totalDamage, dialogue.state.totalDamage);
    EXPECT_EQ(headless.hitDamage, dialogue.state.hitDamage);
    EXPECT_EQ(headless.baseDamage, dialogue.state.baseDamage);
    EXPECT_EQ(headless.effectiveAc, dialogue.state.effectiveAc);
    for (int i = 0; i <= hitCount; ++i)
      ASSERT_EQ(headless.hitTable[i], dialogue.state.hitTable[i]) << i;
  }
}

TEST(PlayHits, OverflowOfTheTotalIsRaisedFromTheRunsSite) {
  EstimatorState state{};
  state.minDamage = state.maxDamage = 1e38f;
  RandomSource random{};
  FakeClock clock({5.0f});
  try {
    playHits(state, Mode::weapon, random, clock);
    FAIL() << "no overflow";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.number, ErrorNumber::overflow);
    // The location must name the sum, since each hit of 1.01e38 is itself in range.
    EXPECT_EQ(end.location, errorLocation(ErrorSite::totalDamage));
  }
  EXPECT_EQ(clock.reads(), 12u);
  EXPECT_NEAR(state.totalDamage, 3.03e38f, 1e32f);
}

}  // namespace
