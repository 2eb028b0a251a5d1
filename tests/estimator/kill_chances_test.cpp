#include "estimator/kill_chances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/hit_inputs.h"

namespace {

TEST(KillChances, ClosedCases) {
  {
    // Every hit 10.1: ten hits bring down 100 hit points, nine never do.
    const KillChances k = killChances(*analyseHit(inputsOf(10, 10)), 100);
    ASSERT_EQ(k.withinHits.size(), 10u);
    EXPECT_EQ(k.withinHits[8], 0);
    EXPECT_NEAR(static_cast<double>(k.withinHits[9]), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(*k.expectedHits), 10, 1e-9);
  }
  {
    // Damage 0 or 1.01, each half the time: a coin toss per hit.
    const ExactHit coin = *analyseHit(inputsOf(0, 1));
    const KillChances one = killChances(coin, 1);
    for (std::size_t n = 1; n <= one.withinHits.size(); ++n) {
      EXPECT_NEAR(static_cast<double>(one.withinHits[n - 1]), 1 - std::ldexp(1.0, -int(n)), 1e-12);
    }
    EXPECT_EQ(one.withinHits.size(), 10u);  // 1 - 2^-10 passes 99.9%
    EXPECT_NEAR(static_cast<double>(*one.expectedHits), 2, 1e-9);
    const KillChances two = killChances(coin, 2);
    EXPECT_NEAR(static_cast<double>(two.withinHits[2]), 1 - 4.0 / 8, 1e-12);
    EXPECT_NEAR(static_cast<double>(*two.expectedHits), 4, 1e-9);
  }
  {
    // Armour no roll gets through: never.
    const KillChances never = killChances(*analyseHit(inputsOf(1, 3, 0, 0, 50)), 10);
    EXPECT_EQ(never.withinHits.size(), 20u);
    EXPECT_EQ(never.withinHits.back(), 0);
    EXPECT_FALSE(never.expectedHits.has_value());
  }
}

TEST(KillChances, NeverFallAndStayZeroWhileNoHitsCanBeEnough) {
  // Damage 1 to 6 with a strength bonus of 1, blow 20, piercing 10 against
  // AC 3: the largest hit is 8.4, so fewer than 12 hits can never bring down
  // 100 hit points. Taking the
  // chance as 1 minus the surviving mass once showed "<0.1%" at 4 hits and
  // "0.0%" at 5.
  const KillChances k = killChances(*analyseHit(inputsOf(1, 6, 20, 10, 3, 1)), 100);
  ASSERT_EQ(k.withinHits.size(), 20u);
  for (std::size_t n = 1; n < 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(k.withinHits[n - 1], 0);
  }
  for (std::size_t n = 1; n < k.withinHits.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_LE(k.withinHits[n - 1], k.withinHits[n]);
  }
  EXPECT_GT(k.withinHits[11], 0);
}

TEST(KillChances, ExactWhereTheExtremesSettleIt) {
  struct Case {
    const char* name;
    HitInputs in;
    double hitPoints;
    std::size_t lastZero;      // within this many hits: exactly 0
    std::size_t firstCertain;  // within this many hits: exactly 1 (0: never)
  };
  const Case cases[] = {
      // 10 hits of 10.1 (the Single just above) are 101.0000038.
      {"ten hits of 10.1 against 101", inputsOf(10, 10), 101, 9, 10},
      {"five hits of 10.1 against 50.5", inputsOf(10, 10), 50.5, 4, 5},
      {"one hit of 10.1 against 10.1", inputsOf(10, 10), 10.1f, 0, 1},
      // Hits of 6.1 to 26: three can never reach 100, two always reach 10.
      {"largest hit 26 against 100", inputsOf(10, 20, 30, 10, 5), 100, 3, 0},
      {"smallest hit 6.1 against 10", inputsOf(10, 20, 30, 10, 5), 10, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KillChances k = killChances(*analyseHit(c.in), c.hitPoints);
    for (std::size_t n = 1; n <= c.lastZero; ++n) EXPECT_EQ(k.withinHits[n - 1], 0) << n;
    if (c.firstCertain > 0) {
      ASSERT_EQ(k.withinHits.size(), c.firstCertain);
      EXPECT_EQ(k.withinHits.back(), 1);
    } else {
      EXPECT_GT(k.withinHits[c.lastZero], 0);
    }
  }
  // Two hits of 10.1 fall short of 20.200001 by less than a grid cell: the
  // table goes on to the third, which is certain.
  const KillChances shy = killChances(*analyseHit(inputsOf(10, 10)), 20.200001);
  ASSERT_EQ(shy.withinHits.size(), 3u);
  EXPECT_EQ(shy.withinHits[1], 0);
  EXPECT_EQ(shy.withinHits[2], 1);
  // A hit that always does the same: the hits needed, exactly.
  EXPECT_EQ(*killChances(*analyseHit(inputsOf(10, 10)), 101).expectedHits, 10);
  EXPECT_EQ(*killChances(*analyseHit(inputsOf(10, 10)), 50.5).expectedHits, 5);
  EXPECT_EQ(*killChances(*analyseHit(inputsOf(10, 10)), 101.5).expectedHits, 11);
}

TEST(KillChances, AgreeWithSummedHitsWithinTheirStatedAccuracy) {
  struct Case {
    const char* name;
    HitInputs in;
    double hitPoints;
  };
  // The last two were refused as too much work once.
  const Case cases[] = {
      {"typical weapon", inputsOf(12, 30, 40, 8, 6, 2), 100},
      {"fractional hits", inputsOf(10, 20, 30, 10, 5), 100},
      {"odd hit points", inputsOf(1, 6, 20, 10, 3, 1), 37.3},
      {"heavy armour, big blow", inputsOf(10, 20, 200, 100, 100), 100},
      {"armour and blow", inputsOf(10, 20, 100, 50, 50), 100},
      {"blow rolls down to -98", inputsOf(10, 60, -99.5f, 4, 3), 100},
      {"blow rolls past -100", inputsOf(10, 60, -150, 4, 3), 30},
      {"base below 0, blow rolls past -100", inputsOf(-60, -10, -150, 4, 3), 30},
  };
  std::mt19937_64 generator(7);
  auto roll = [&] { return static_cast<Single>(generator() >> 40) / 16777216.0f; };
  constexpr int samples = 100'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    EXPECT_LE(killWork(hit, c.hitPoints), exactWorkBudget);
    const KillChances k = killChances(hit, c.hitPoints);
    EXPECT_LE(k.accuracy, 0.02L);
    std::vector<int> killedWithin(k.withinHits.size(), 0);
    for (int i = 0; i < samples; ++i) {
      long double sum = 0;
      for (std::size_t n = 0; n < k.withinHits.size(); ++n) {
        sum += playHit(c.in, roll(), roll(), roll()).hitDamage;
        if (sum >= c.hitPoints) {
          for (std::size_t m = n; m < k.withinHits.size(); ++m) ++killedWithin[m];
          break;
        }
      }
    }
    for (std::size_t n = 0; n < k.withinHits.size(); ++n) {
      SCOPED_TRACE(n + 1);
      const double p = static_cast<double>(k.withinHits[n]);
      const double error = 5 * std::sqrt(p * (1 - p) / samples) + 1e-9;
      EXPECT_NEAR(p, static_cast<double>(killedWithin[n]) / samples,
                  error + static_cast<double>(k.accuracy));
    }
  }
}

TEST(KillChances, FiguresForOtherCallers) {
  // Damage 0 or 1.01, each half the time, against 1 hit point: within n
  // hits 1 - 2^-n.
  const ExactHit coin = *analyseHit(inputsOf(0, 1));
  const KillChances table = killChances(coin, 1);
  EXPECT_EQ(hitsReaching(table, 0.5L), 1);
  EXPECT_EQ(hitsReaching(table, 0.9L), 4);
  EXPECT_EQ(hitsReaching(table, 0.99L), 7);
  EXPECT_FALSE(hitsReaching(table, 0.9999L).has_value());  // the table stops at 99.9%
  for (int hits : {1, 3, 15}) {
    SCOPED_TRACE(hits);
    EXPECT_NEAR(static_cast<double>(killWithin(coin, 1, hits)), 1 - std::ldexp(1.0, -hits), 1e-12);
  }
  // Past the first certain hit the chance stays 1.
  EXPECT_EQ(killWithin(*analyseHit(inputsOf(10, 10)), 100, 15), 1);
  EXPECT_EQ(killWithin(*analyseHit(inputsOf(10, 10)), 100, 9), 0);
  // Without the bounds and the expected hits, the same chances.
  const ExactHit typical = *analyseHit(inputsOf(12, 30, 40, 8, 6, 2));
  KillOptions bare;
  bare.bounds = false;
  bare.expected = false;
  const KillChances full = killChances(typical, 100);
  const KillChances quick = killChances(typical, 100, bare);
  EXPECT_EQ(quick.withinHits, full.withinHits);
  EXPECT_EQ(quick.accuracy, 0);
  EXPECT_FALSE(quick.expectedHits.has_value());
  EXPECT_GT(full.accuracy, 0);
}

TEST(KillChances, ExpectedHitsAgainstHitPointsFarAboveOneHit) {
  // Thousands of hits: their number is the hit points over the mean hit, to
  // within a hit or two. Placing the hits at the middles of grid cells wider
  // than the hits once made these 32768, 16548 and 6849.
  struct Case {
    const char* name;
    HitInputs in;
    double hitPoints;
    double meanHit;
  };
  const Case cases[] = {
      {"hits of 0 or 1.01 against a million", inputsOf(0, 1), 1e6, 0.505},
      {"hits up to 101 against ten million", inputsOf(0, 100), 1e7, 50.5},
      {"hits up to 303 against a million", inputsOf(0, 300), 1e6, 151.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KillChances k = killChances(*analyseHit(c.in), c.hitPoints);
    const double hits = c.hitPoints / c.meanHit;
    EXPECT_NEAR(static_cast<double>(*k.expectedHits), hits, 2 + 1e-6 * hits);
  }
}

// A blow roll of exactly -100 makes every hit of its pair 0, whatever the
// base: that pair's mass is counted once. Blow -101 rolls -100 .. 0, a
// 101st each; the hit of base 10 is 10 (1 + roll / 100), stored: 0 at -100,
// a tenth or more at every other roll. Against 0.05 hit points every other
// hit kills: the chances are exact.
TEST(KillChances, TheFlatPairAtBlowRollMinusHundredCountsOnce) {
  const ExactHit hit = *analyseHit(inputsOf(10, 10, -101));
  ASSERT_EQ(hit.pairs.size(), 101u);
  const KillChances k = killChances(hit, 0.05, 3, 2);
  ASSERT_EQ(k.withinHits.size(), 3u);
  const long double miss = 1.0L / 101;
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NEAR(static_cast<double>(k.withinHits[n - 1]), 1 - std::pow(miss, n), 1e-15) << n;
  }
  EXPECT_NEAR(static_cast<double>(*k.expectedHits), 101.0 / 100, 1e-12);
  EXPECT_EQ(k.accuracy, 0);
  EXPECT_NEAR(static_cast<double>(summarize(hit).zeroChance), static_cast<double>(miss), 1e-15);
}

TEST(KillChances, NegativeBlowRollsAreSearchedNotListed) {
  // A bow with bonuses far below 0, 1.7 million base values and blow rolls
  // of -35 to 1: every hit is 0. Listing the 35 pairs of negative blow rolls
  // value by value once took seconds with no sign of life; above -100 the
  // damage still rises with the base, so they are searched like the rest.
  const HitInputs in =
      inputsOf(0, -1724298, -36.93941f, 53084, 0.2278884f, -73637.74f, -0.55f, Mode::bow);
  const ExactHit hit = *analyseHit(in);
  EXPECT_LT(killWork(hit, 2.609627e8), exactWorkBudget / 100);
  EXPECT_LT(summaryWork(hit), exactWorkBudget / 100);
  const KillChances k = killChances(hit, 2.609627e8);
  EXPECT_EQ(k.withinHits.size(), 20u);
  EXPECT_EQ(k.withinHits.back(), 0);
  EXPECT_FALSE(k.expectedHits.has_value());
  // Below -100 the damage falls as the base rises and is searched too; only
  // a blow roll of exactly -100, whose line is flat, is listed value by
  // value, at its price: an input that would take seconds is refused.
  EXPECT_LT(killWork(*analyseHit(inputsOf(1, 17000, -1000)), 1000), exactWorkBudget / 10);
  EXPECT_GT(killWork(*analyseHit(inputsOf(1, 2e7f, -1000)), 1000), exactWorkBudget);
}

}  // namespace
