#include "estimator/exact_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "support/hit_inputs.h"

namespace {

TEST(FloorOutcomes, IntervalLengthsOverTheSpan) {
  // floor(2.5 r): 0 and 1 take 0.4 each, 2 takes 0.2.
  const FloorOutcomes blow = *floorOutcomes(0, 2.5L);
  ASSERT_EQ(blow.count, 3);
  EXPECT_EQ(blow.first, 0);
  EXPECT_NEAR(static_cast<double>(blow.mass(0)), 0.4, 1e-15);
  EXPECT_NEAR(static_cast<double>(blow.mass(2)), 0.2, 1e-15);
  EXPECT_NEAR(static_cast<double>(blow.momentBefore(3)), 0.4 + 0.4, 1e-15);
  // floor(-9 r + 20), r in [0, 1): 11 .. 19 a ninth each (20 only at r = 0).
  const FloorOutcomes down = *floorOutcomes(20, -9);
  EXPECT_EQ(down.first, 11);
  EXPECT_EQ(down.count, 9);
  EXPECT_NEAR(static_cast<double>(down.massBefore(4)), 4.0 / 9, 1e-15);
  EXPECT_NEAR(static_cast<double>(down.momentBefore(9)), 15, 1e-12);
  // A fixed value.
  const FloorOutcomes fixed = *floorOutcomes(10.5L, 0);
  EXPECT_EQ(fixed.count, 1);
  EXPECT_EQ(fixed.value(0), 10);
  EXPECT_EQ(fixed.massBefore(1), 1);
  // floor(10.5 + 1.5 r): 10 takes a third, 11 two thirds. Counted from the
  // top of the interval, every value is exactly all of it.
  const FloorOutcomes half = *floorOutcomes(10.5L, 1.5L);
  ASSERT_EQ(half.count, 2);
  EXPECT_EQ(half.massFrom(0), 1);
  EXPECT_EQ(half.massFrom(-1), 1);
  EXPECT_NEAR(static_cast<double>(half.massFrom(1)), 2.0 / 3, 1e-15);
  EXPECT_EQ(half.massFrom(2), 0);
  EXPECT_EQ(half.massBefore(0), 0);
}

TEST(ExactDistribution, FixedBoundsGiveOneValueWithCertainty) {
  const ExactHit hit = *analyseHit(inputsOf(10, 10));
  const ExactSummary s = summarize(hit);
  EXPECT_EQ(s.average, static_cast<Extended>(10.1f));
  EXPECT_EQ(s.zeroChance, 0);
  for (Single v : {s.median, s.tenth, s.ninetieth, s.maximum, s.minimum}) EXPECT_EQ(v, 10.1f);
  EXPECT_EQ(chanceAtMost(hit, 10.1f), 1);
  EXPECT_EQ(chanceBelow(hit, 10.1f), 0);
}

TEST(ExactDistribution, DieAverageIsTheMeanOfTheSixHits) {
  // With blow 0 every blow roll is 1: each hit is base * 1.01, stored.
  const ExactHit hit = *analyseHit(inputsOf(1, 6));
  Extended expected = 0;
  for (int b = 1; b <= 6; ++b) expected += static_cast<Single>(b * 1.01L);
  expected /= 6;
  const ExactSummary s = summarize(hit);
  EXPECT_NEAR(static_cast<double>(s.average), static_cast<double>(expected), 1e-15);
  EXPECT_NEAR(static_cast<double>(s.average), 3.535, 1e-6);
  EXPECT_EQ(s.minimum, 1.01f);
  EXPECT_EQ(s.maximum, 6.06f);
  EXPECT_EQ(s.median, 3.03f);  // P(hit <= 3.03) is exactly one half
  EXPECT_EQ(s.tenth, 1.01f);
  EXPECT_EQ(s.ninetieth, 6.06f);
}

// The distribution of floor(start + span r) measured on a fine grid of
// rolls, independently of the closed forms.
std::map<long double, long double> gridFloors(long double start, long double span) {
  constexpr int steps = 1 << 20;
  std::map<long double, long double> out;
  for (int i = 0; i < steps; ++i) {
    const long double r = (i + 0.5L) / steps;
    out[std::floor(start + span * r)] += 1.0L / steps;
  }
  return out;
}

TEST(ExactDistribution, AgreesWithBruteForceEnumeration) {
  struct Case {
    const char* name;
    HitInputs in;
  };
  const Case cases[] = {
      {"integers", inputsOf(3, 9, 4, 3, 2)},
      {"fractional bounds and rolls", inputsOf(2.5f, 7.25f, 3.5f, 2.5f, 1.5f)},
      {"bow bonuses", inputsOf(1, 4, 2, 2, 1, -0.5f, 1.25f, Mode::bow)},
      {"min above max", inputsOf(8, 3, 2, 0, 0)},
      {"negative blow", inputsOf(1, 5, -3, 2, 1)},
      {"blow rolls down to -98", inputsOf(1, 9, -99.5f, 2, 1, 0.25f)},
      {"blow rolls past -100", inputsOf(1, 6, -150, 0, 0)},
      // A base that starts between whole numbers: the zero chance below -100.
      {"fractional base, blow rolls past -100", inputsOf(10.5f, 11, -150)},
      {"base below 0, blow rolls past -100", inputsOf(-8, -1, -150, 2, 1, 0.5f)},
      {"armour beyond reach", inputsOf(0, 3, 1, 1, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HitInputs& in = c.in;
    const auto bases =
        gridFloors(in.minDamage, static_cast<long double>(in.maxDamage) - in.minDamage + 1);
    const auto blows = gridFloors(0, in.powerfulBlow);
    const auto pierces = gridFloors(0, in.armorPiercing);
    std::map<Single, long double> damage;
    long double average = 0;
    for (auto [b, pb] : bases) {
      for (auto [w, pw] : blows) {
        for (auto [p, pp] : pierces) {
          const Single d = hitDamageOf(baseDamageOf(in, b), rollOf(w, ErrorSite::blowRoll),
                                       effectiveAcOf(in, rollOf(p, ErrorSite::pierceRoll)));
          damage[d] += pb * pw * pp;
          average += pb * pw * pp * d;
        }
      }
    }
    const ExactHit hit = *analyseHit(in);
    EXPECT_NEAR(static_cast<double>(summarize(hit).average), static_cast<double>(average), 1e-4);
    EXPECT_NEAR(static_cast<double>(enumeratedAverage(hit)), static_cast<double>(average), 1e-4);
    long double below = 0;
    for (auto [d, p] : damage) {
      EXPECT_NEAR(static_cast<double>(chanceBelow(hit, d)), static_cast<double>(below), 1e-5) << d;
      below += p;
      EXPECT_NEAR(static_cast<double>(chanceAtMost(hit, d)), static_cast<double>(below), 1e-5) << d;
    }
    long double squares = 0;
    for (auto [d, p] : damage) squares += p * (d - average) * (d - average);
    EXPECT_NEAR(static_cast<double>(summarize(hit).sd), std::sqrt(static_cast<double>(squares)),
                1e-4);
    EXPECT_EQ(summarize(hit).sd, standardDeviation(hit));
    EXPECT_EQ(summarize(hit).maximum, damage.rbegin()->first);
    EXPECT_EQ(summarize(hit).minimum, damage.begin()->first);
  }
}

TEST(ExactDistribution, AgreesWithHighSampleMonteCarlo) {
  struct Case {
    const char* name;
    HitInputs in;
  };
  const Case cases[] = {
      {"typical weapon", inputsOf(12, 30, 40, 8, 6, 2)},
      {"typical bow", inputsOf(5, 18, 25, 12, 10, -1, 1.5f, Mode::bow)},
      {"wide range, big rolls", inputsOf(100, 5000, 300, 200, 150)},
      {"fractional everything", inputsOf(0.5f, 3.75f, 7.5f, 4.5f, 2.25f, 0.3f)},
      {"negative bounds", inputsOf(-20, 10, 10, 0, 0)},
      {"negative bonus", inputsOf(2, 6, 0, 0, 0, -4)},
      {"min above max", inputsOf(40, 10, 20, 5, 3)},
      {"mostly armoured", inputsOf(1, 10, 5, 3, 9)},
      {"negative blows", inputsOf(100, 5000, -120, 30, 20, 3.5f)},
      {"base below 0, blows past -100", inputsOf(-5000, -100, -300, 30, 20, -3.5f)},
  };
  std::mt19937_64 generator(20240607);
  auto roll = [&] { return static_cast<Single>(generator() >> 40) / 16777216.0f; };
  constexpr int samples = 400'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    const ExactSummary s = summarize(hit);
    long double sum = 0, squares = 0;
    int zeros = 0, belowMedian = 0;
    for (int i = 0; i < samples; ++i) {
      const Single d = playHit(c.in, roll(), roll(), roll()).hitDamage;
      sum += d;
      squares += static_cast<long double>(d) * d;
      zeros += d == 0;
      belowMedian += d < s.median;
    }
    const long double mean = sum / samples;
    const long double spread = std::sqrt(squares / samples - mean * mean);
    const double meanError = static_cast<double>(spread / std::sqrt(samples));
    EXPECT_NEAR(static_cast<double>(s.average), static_cast<double>(mean), 5 * meanError + 1e-9);
    auto chanceError = [](long double p) {
      return 5 * std::sqrt(static_cast<double>(p * (1 - p)) / samples) + 1e-9;
    };
    EXPECT_NEAR(static_cast<double>(s.zeroChance), static_cast<double>(zeros) / samples,
                chanceError(s.zeroChance));
    const Probability pBelow = chanceBelow(hit, s.median);
    EXPECT_NEAR(static_cast<double>(pBelow), static_cast<double>(belowMedian) / samples,
                chanceError(pBelow));
    EXPECT_LE(pBelow, 0.5L);
    EXPECT_GE(chanceAtMost(hit, s.median), 0.5L - 1e-12L);
    // Read off the sorted list or searched for: the same answers.
    EXPECT_EQ(s.median, quantile(hit, 0.5L));
    EXPECT_EQ(s.tenth, quantile(hit, 0.1L));
    EXPECT_EQ(s.ninetieth, quantile(hit, 0.9L));
    const std::vector<Probability> qs = {0.05L, 0.5L, 0.95L, 0.25L, 1};
    std::vector<Single> searched;
    for (Probability q : qs) searched.push_back(quantile(hit, q));
    EXPECT_EQ(quantiles(hit, qs), searched);
    EXPECT_EQ(summarize(hit, qs).percentiles, searched);
  }
}

TEST(ExactDistribution, RefusesWhatItCannotCount) {
  EXPECT_FALSE(analyseHit(inputsOf(0, 1e20f)).has_value());
  EXPECT_FALSE(analyseHit(inputsOf(0, 10, 1e9f)).has_value());
  EXPECT_FALSE(analyseHit(inputsOf(0, 10, 1e5f, 1e5f, 1e5f)).has_value());
  // At most a million pairs of a blow roll and an armour: a million blow
  // rolls are taken, one more is not.
  const auto million = analyseHit(inputsOf(1, 1, 1e6f));
  ASSERT_TRUE(million.has_value());
  EXPECT_EQ(million->pairs.size(), 1000000u);
  EXPECT_FALSE(analyseHit(inputsOf(1, 1, 1000001)).has_value());
  // Nor more armour-piercing rolls than are ever listed, however few of
  // them leave armour.
  EXPECT_FALSE(analyseHit(inputsOf(1, 6, 0, 3e7f, 10)).has_value());
  // A wide base range alone is no trouble: it is never listed.
  const auto wide = analyseHit(inputsOf(0, 1e12f));
  ASSERT_TRUE(wide.has_value());
  EXPECT_LT(summaryWork(*wide), exactWorkBudget);
  EXPECT_NEAR(static_cast<double>(summarize(*wide).average), 0.5e12 * 1.01, 1e7);
}

TEST(ExactDistribution, NoRoundingResidueInCertainties) {
  // Every hit clamps to 0.
  const ExactHit armoured = *analyseHit(inputsOf(10, 20, 30, 10, 1000));
  EXPECT_EQ(summarize(armoured).zeroChance, 1);
  EXPECT_EQ(chanceAtMost(armoured, 0), 1);
  EXPECT_EQ(chanceBelow(armoured, 0), 0);
  // Hits of 6.1 to 26: nothing below the smallest nor above the largest.
  const ExactHit spread = *analyseHit(inputsOf(10, 20, 30, 10, 5));
  const ExactSummary s = summarize(spread);
  EXPECT_EQ(s.minimum, 6.1f);
  EXPECT_EQ(s.maximum, 26.0f);
  EXPECT_EQ(s.zeroChance, 0);
  EXPECT_EQ(chanceBelow(spread, s.minimum), 0);
  EXPECT_EQ(chanceAtMost(spread, s.maximum), 1);
  EXPECT_EQ(chanceBelow(spread, 1000), 1);
}

TEST(ExactDistribution, ClosedFormAverageKeepsTheCertainDecimals) {
  // The stored base damage rounds the fractional bonus to the ulp of its
  // binade (1/16 near a million), which the closed form once left out.
  struct Case {
    const char* name;
    HitInputs in;
  };
  const Case cases[] = {
      {"range of a million, bonus 0.2", inputsOf(0, 1e6f, 3, 0, 0, 0.2f)},
      {"range of four million, bonus 0.6", inputsOf(0, 4e6f, 0, 0, 0, 0.6f)},
      {"range of 100000, bonus 0.3, armour", inputsOf(0, 1e5f, 15, 4, 3, 0.3f)},
      {"negative bonus, range from below 0", inputsOf(-3e5f, 2e5f, 2, 0, 0, -0.7f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    Extended bound = 0;
    const Extended average = closedFormAverage(hit, bound);
    const Extended truth = enumeratedAverage(hit);
    EXPECT_LE(bound, 0.125L);
    EXPECT_NEAR(static_cast<double>(average), static_cast<double>(truth),
                static_cast<double>(bound));
    // The hits' rounding mostly cancels; the bonus's did not.
    EXPECT_NEAR(static_cast<double>(average), static_cast<double>(truth), 0.005);
  }
}

// The bound of the closed-form average: half the ulp of the largest hit,
// and a whole one where the base damage itself is rounded by whole units
// (values from 2^23 on), as it is summed, not as it is stored.
TEST(ExactDistribution, ClosedFormAverageBoundsItsRounding) {
  struct Case {
    const char* name;
    HitInputs in;
    Extended bound;
  };
  const Case cases[] = {
      {"a million values: hits below 2^20", inputsOf(0, 1e6f), 0.03125L},
      {"ten million values: bases past 2^23", inputsOf(0, 1e7f), 1},
      // 0.3, 1.3, 2.3 and 3.3, each binade with its own rounding of the
      // bonus: the stretches end where the binades do, each exact.
      {"four values and a fractional bonus", inputsOf(0, 3, 0, 0, 0, 0.3f), std::ldexp(1.0L, -23)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    Extended bound = 0;
    const Extended average = closedFormAverage(hit, bound);
    EXPECT_EQ(bound, c.bound);
    EXPECT_NEAR(static_cast<double>(average), static_cast<double>(enumeratedAverage(hit)),
                static_cast<double>(bound));
  }
}

// Just over the 2 x 10^7 combinations summed one by one (20002 base values,
// the ends a quarter and three quarters of a unit, and 1000 blow rolls):
// the spread in closed form, with the uneven ends, is the enumerated one.
TEST(ExactDistribution, ClosedFormSpreadOfFractionalBounds) {
  const ExactHit hit = *analyseHit(inputsOf(0.25f, 20000.5f, 1000));
  ASSERT_EQ(hit.base.count, 20002);
  ASSERT_EQ(hit.pairs.size(), 1000u);
  long double mass = 0, sum = 0, squares = 0;
  for (const RollPair& pair : hit.pairs) {
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      const long double p = pair.mass * hit.base.mass(k);
      const long double d = hit.damage(pair, k);
      mass += p;
      sum += p * d;
      squares += p * d * d;
    }
  }
  const long double mean = sum / mass;
  const double sd = std::sqrt(static_cast<double>(squares / mass - mean * mean));
  EXPECT_NEAR(static_cast<double>(standardDeviation(hit)), sd, 1e-9 * sd);
  const ExactSummary s = summarize(hit);
  EXPECT_EQ(s.sd, standardDeviation(hit));
  EXPECT_NEAR(static_cast<double>(s.average), static_cast<double>(mean), 0.005);
}

TEST(ExactDistribution, StandardDeviationOfOneHit) {
  // One value: no spread at all; nor where armour above every hit makes
  // each of 21 million values a 0, summed in closed form.
  EXPECT_EQ(standardDeviation(*analyseHit(inputsOf(10, 10))), 0);
  EXPECT_EQ(summarize(*analyseHit(inputsOf(10, 10))).sd, 0);
  EXPECT_EQ(standardDeviation(*analyseHit(inputsOf(0, 2.1e7f, 0, 0, 3e7f))), 0);
  // The die: the six stored hits b * 1.01.
  {
    long double mean = 0, squares = 0;
    for (int b = 1; b <= 6; ++b) mean += static_cast<Single>(b * 1.01L) / 6.0L;
    for (int b = 1; b <= 6; ++b) {
      const long double d = static_cast<Single>(b * 1.01L);
      squares += (d - mean) * (d - mean) / 6;
    }
    EXPECT_NEAR(static_cast<double>(standardDeviation(*analyseHit(inputsOf(1, 6)))),
                std::sqrt(static_cast<double>(squares)), 1e-12);
  }
  // Too many combinations to sum one by one (a million values and 30 blow
  // rolls, summed in closed form): with no armour the hit is the base times
  // 1 + blow / 100, two independent rolls, so E(d^2) = E(x^2) E(s^2).
  {
    const ExactHit hit = *analyseHit(inputsOf(0, 1e6f, 30));
    const long double n = 1e6L;  // the values 0 .. n, each 1 / (n + 1)
    const long double x1 = n / 2, x2 = n * (2 * n + 1) / 6;
    long double s1 = 0, s2 = 0;
    for (int b = 1; b <= 30; ++b) {
      s1 += (1 + b / 100.0L) / 30;
      s2 += (1 + b / 100.0L) * (1 + b / 100.0L) / 30;
    }
    const long double sd = std::sqrt(x2 * s2 - x1 * x1 * s1 * s1);
    EXPECT_NEAR(static_cast<double>(standardDeviation(hit)), static_cast<double>(sd), 1e-6 * sd);
    EXPECT_EQ(summarize(hit).sd, standardDeviation(hit));
  }
  // Armour clamps a quarter of the hits to 0: the closed form counts them at
  // 0 too. Each of the values 0 .. 21000000 is a hit of 1.01 x - 5000000,
  // stored, or 0.
  {
    const ExactHit hit = *analyseHit(inputsOf(0, 2.1e7f, 0, 0, 5000001));
    const long double n = 2.1e7L + 1;
    long double mean = 0, squares = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (long double x = 0; x < n; ++x) {
        const long double d = std::max(0.0f, static_cast<Single>(x * 1.01L - 5e6L));
        if (pass == 0) mean += d / n;
        if (pass == 1) squares += (d - mean) * (d - mean) / n;
      }
    }
    const double sd = std::sqrt(static_cast<double>(squares));
    EXPECT_NEAR(static_cast<double>(standardDeviation(hit)), sd, 1e-6 * sd);
    EXPECT_NEAR(static_cast<double>(summarize(hit).average), static_cast<double>(mean), 0.01);
  }
}

}  // namespace
