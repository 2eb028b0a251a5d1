#include "estimator/kill_chances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "estimator/hit_cells.h"
#include "support/hit_inputs.h"

namespace {

// Every damage of one hit with its chance, as the hit model gives them.
std::map<long double, long double> damagesOf(const ExactHit& hit) {
  std::map<long double, long double> one;
  for (const RollPair& pair : hit.pairs) {
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      one[hit.damage(pair, k)] += pair.mass * hit.base.mass(k);
    }
  }
  return one;
}

// The slow, plainly right reference: every sum of n hits below the hit
// points, each exactly (a long double holds the sum of a few Singles), hit
// after hit. [n - 1]: the chance to kill within n hits.
std::vector<long double> summedChances(const ExactHit& hit, long double hitPoints, int hits) {
  const auto one = damagesOf(hit);
  std::map<long double, long double> alive{{0, 1}};
  std::vector<long double> out;
  for (int n = 1; n <= hits; ++n) {
    std::map<long double, long double> next;
    for (const auto& [sum, p] : alive) {
      for (const auto& [d, q] : one) {
        if (sum + d < hitPoints) next[sum + d] += p * q;
      }
    }
    alive.swap(next);
    long double still = 0;
    for (const auto& entry : alive) still += entry.second;
    out.push_back(1 - still);
  }
  return out;
}

// The same on a lattice of `step` hit points, for damages that lie on it to
// within the Single's rounding and hit points half a step off it (where no
// rounding can move a sum across): cell by cell, hit after hit.
std::vector<long double> latticeChances(const ExactHit& hit, long double hitPoints,
                                        long double step, int hits) {
  const auto one = damagesOf(hit);
  const std::size_t cells = static_cast<std::size_t>(std::ceil(hitPoints / step));
  std::vector<long double> h(cells, 0);
  for (const auto& [d, q] : one) {
    const long double c = std::round(d / step);
    EXPECT_LT(std::fabs(d - c * step), 1e-4L) << d;
    if (c < static_cast<long double>(cells)) h[static_cast<std::size_t>(c)] += q;
  }
  std::vector<std::size_t> support;
  for (std::size_t c = 0; c < cells; ++c) {
    if (h[c] > 0) support.push_back(c);
  }
  std::vector<long double> alive(cells, 0);
  alive[0] = 1;
  std::vector<long double> out;
  for (int n = 1; n <= hits; ++n) {
    std::vector<long double> next(cells, 0);
    for (std::size_t s = 0; s < cells; ++s) {
      if (alive[s] == 0) continue;
      for (std::size_t c : support) {
        if (s + c < cells) next[s + c] += alive[s] * h[c];
      }
    }
    alive.swap(next);
    long double still = 0;
    for (long double p : alive) still += p;
    out.push_back(1 - still);
  }
  return out;
}

// The largest damage of a hit, for tolerances that scale with its damages.
long double largestOf(const ExactHit& hit) { return damagesOf(hit).rbegin()->first; }

// One hit in cells, against every damage counted alone: the chance of each
// cell, of 0 and of a kill, and the residuals' range, mean and mean square,
// each within the slack the cells give (a few units in the last place of the
// damages, far below a cell).
TEST(HitCells, AgreeWithEveryDamageCountedAlone) {
  struct CellCase {
    const char* name;
    HitInputs in;
    CellGrid grid;
  };
  const CellCase cases[] = {
      {"coarse cells of eight values", inputsOf(1, 60), {8, 0, 9, 70}},
      {"cells of a few values, with kills", inputsOf(12, 30, 40, 8, 6, 2), {2.5L, 0, 20, 45}},
      {"each damage at its nearest lattice point",
       inputsOf(1, 6, 0, 3, 2),
       {0.01L, 0.5L, 700, 6.5}},
      // Blow rolls from -100: the flat pair's hits are all 0, the next
      // pair's a hundredth of the base.
      {"the flat pair and hits near 0", inputsOf(1, 20, -101), {1, 0, 21, 100}},
      // What lies past the last cell is counted with the kills, not lost.
      {"a grid short of the hits", inputsOf(1, 6), {1, 0, 4, 100}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    const CellGrid& g = c.grid;
    std::vector<long double> mass(static_cast<std::size_t>(g.cells), 0);
    long double zero = 0;
    long double kill = 0;
    long double low = 0;
    long double high = 0;
    long double mean = 0;
    long double square = 0;
    for (const auto& [d, p] : damagesOf(hit)) {
      if (d == 0) zero += p;
      const long double q = std::floor(d / g.width + g.offset);
      const std::int64_t cell = q > 0 ? static_cast<std::int64_t>(q) : 0;
      if (d >= g.killAt || cell >= g.cells) {
        kill += p;
        continue;
      }
      mass[static_cast<std::size_t>(cell)] += p;
      const long double r = d - static_cast<long double>(cell) * g.width;
      low = std::min(low, r);
      high = std::max(high, r);
      mean += p * r;
      square += p * r * r;
    }
    const HitCells cells = hitCells(hit, g);
    ASSERT_EQ(cells.mass.size(), mass.size());
    for (std::size_t k = 0; k < mass.size(); ++k) {
      EXPECT_NEAR(cells.mass[k], static_cast<double>(mass[k]), 1e-12) << "cell " << k;
    }
    EXPECT_NEAR(static_cast<double>(cells.zero), static_cast<double>(zero), 1e-12);
    EXPECT_NEAR(static_cast<double>(cells.kill), static_cast<double>(kill), 1e-12);
    const long double slack = 1e-5L * largestOf(hit);
    EXPECT_LE(cells.residualLow, low + 1e-15L);
    EXPECT_GE(cells.residualLow, low - slack);
    EXPECT_GE(cells.residualHigh, high - 1e-15L);
    EXPECT_LE(cells.residualHigh, high + slack);
    EXPECT_LE(cells.meanSlack, slack);
    EXPECT_LE(std::fabs(cells.residualMean - mean), cells.meanSlack + 1e-15L);
    EXPECT_GE(cells.residualSquare, square - 1e-15L);
  }
}

// The moments of one hit from its cells, against every damage counted
// alone: the mean and the variance within their slacks, which stay far
// below the damages' own scale, and at least the third absolute moment.
// Few cells make runs of many values, many make runs of two or three.
TEST(HitMoments, AgreeWithEveryDamageCountedAlone) {
  struct MomentCase {
    const char* name;
    HitInputs in;
    std::int64_t cells;
  };
  const MomentCase cases[] = {
      {"runs of two values", inputsOf(1, 60), 30},
      {"runs of three or four values", inputsOf(1, 60), 16},
      {"a typical weapon in four cells", inputsOf(12, 30, 40, 8, 6, 2), 4},
      {"the flat pair and hits near 0", inputsOf(1, 20, -101), 64},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    const auto one = damagesOf(hit);
    long double mean = 0;
    for (const auto& [d, p] : one) mean += p * d;
    long double variance = 0;
    long double cube = 0;
    for (const auto& [d, p] : one) {
      variance += p * (d - mean) * (d - mean);
      cube += p * std::fabs(d - mean) * (d - mean) * (d - mean);
    }
    const HitMoments m = hitMoments(hit, c.cells);
    const long double largest = largestOf(hit);
    EXPECT_LE(m.meanSlack, 1e-5L * largest);
    EXPECT_LE(std::fabs(m.mean - mean), m.meanSlack + 1e-15L * largest);
    EXPECT_LE(m.varianceSlack, 1e-5L * largest * largest);
    EXPECT_LE(std::fabs(m.variance - variance), m.varianceSlack + 1e-15L * largest * largest);
    EXPECT_GE(m.absoluteCube, cube * (1 - 1e-12L));
  }
}

struct Case {
  const char* name;
  HitInputs in;
  double hitPoints;
  int hits;                 // checked within 1 .. hits
  long double latticeStep;  // 0: summed exactly
  Probability bound;        // the bound the figures must keep
  std::optional<KillMethod> method = std::nullopt;
};

TEST(HitsToKill, AgreeWithHitByHitSumsWithinTheirProvedBounds) {
  const Case cases[] = {
      {"small: a few damages", inputsOf(1, 6, 0, 3, 2), 15.5, 8, 0, 1e-6L},
      {"a typical weapon", inputsOf(12, 30, 40, 8, 6, 2), 100.005, 14, 0.01L, 1e-4L},
      {"a weapon with fractions", inputsOf(1, 6, 7, 3, 2.3f, 0.37f), 9, 4, 0, 1e-4L},
      {"a hit that always kills", inputsOf(20, 30, 10, 5, 2), 15, 3, 0, 0},
      {"a hit that is mostly 0", inputsOf(0, 9, 0, 0, 8), 3, 7, 0, 1e-6L},
      {"a coin of 0 or 1.01", inputsOf(0, 1), 10, 40, 0, 1e-6L},
      // The hit points on a lattice point: whether the sums that reach it
      // exactly pass it turns on the Singles' rounding; the bounds take
      // both sides.
      {"hit points on a lattice point", inputsOf(1, 6, 0, 3, 2), 15.15, 8, 0, 0.02L},
      // Hundreds to thousands of hits of a few lattice steps each: a circle
      // about the hits' mean, far shorter than the hit points.
      {"700 hits of 1 to 6 steps of 1.01", inputsOf(1, 6), 2000.305, 700, 1.01L, 1e-5L,
       KillMethod::window},
      {"11500 hits, mostly 0", inputsOf(0, 9, 0, 0, 9.09f), 1000.5, 11500, 1, 1e-5L,
       KillMethod::window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    const HitsToKill k = hitsToKill(hit, c.hitPoints);
    const std::vector<long double> truth =
        c.latticeStep > 0 ? latticeChances(hit, c.hitPoints, c.latticeStep, c.hits)
                          : summedChances(hit, c.hitPoints, c.hits);
    std::vector<HitCount> hits;
    for (int n = 1; n <= c.hits; ++n) hits.push_back(n);
    const std::vector<KillChance> each = k.withinEach(hits);
    for (int n = 1; n <= c.hits; ++n) {
      SCOPED_TRACE(n);
      const KillChance one = k.within(n);
      const long double t = truth[static_cast<std::size_t>(n - 1)];
      EXPECT_LE(one.low, t + 1e-12L);
      EXPECT_GE(one.high, t - 1e-12L);
      EXPECT_LE(one.bound(), c.bound);
      EXPECT_LE(std::fabs(one.chance - t), one.bound() + 1e-12L);
      EXPECT_LE(each[static_cast<std::size_t>(n - 1)].low, t + 1e-12L);
      EXPECT_GE(each[static_cast<std::size_t>(n - 1)].high, t - 1e-12L);
    }
    if (c.method) {
      EXPECT_EQ(k.method(), *c.method);
    }
    // The fewest hits for a chance, where the truth is clear of the target
    // by more than the bound.
    for (Probability target : {0.5L, 0.9L, 0.99L}) {
      SCOPED_TRACE(static_cast<double>(target));
      const auto first =
          std::find_if(truth.begin(), truth.end(), [&](long double t) { return t >= target; });
      if (first == truth.end() || first == truth.begin()) continue;
      if (*first - target <= c.bound || target - *(first - 1) <= c.bound) continue;
      EXPECT_EQ(*k.fewestReaching(target), first - truth.begin() + 1);
    }
  }
}

// Hits the circle finds hardest: mostly 0 (the spectrum near 1 in size
// everywhere), a coin (two steps), a wide die; hundreds to thousands of
// hits. Every chance on the way within its bounds, a tenth of the
// accuracy goal wide.
TEST(HitsToKill, CircledChancesOfHardHitsKeepTheirBounds) {
  struct Hard {
    const char* name;
    HitInputs in;
    double hitPoints;
    int hits;
    long double step;
    int every = 1;  // the hits checked: every this many
  };
  const Hard cases[] = {
      {"0 nine times in ten, else 0.59", inputsOf(0, 9, 0, 0, 9.5f), 100.505, 2200, 0.01L},
      {"0 in 97 of a hundred, else 0.47 to 2.49", inputsOf(0, 99, 0, 0, 98.5f), 80.505, 2400, 0.01L,
       9},
      {"a coin of 0 or 1.01", inputsOf(0, 1), 500.255, 1100, 1.01L},
      {"a die of 1.01 to 60.6", inputsOf(1, 60), 3000.5, 120, 1.01L},
  };
  for (const Hard& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    const HitsToKill k = hitsToKill(hit, c.hitPoints);
    EXPECT_EQ(k.method(), KillMethod::window);
    const std::vector<long double> truth = latticeChances(hit, c.hitPoints, c.step, c.hits);
    std::vector<HitCount> hits;
    for (int n = 1; n <= c.hits; n += c.every) hits.push_back(n);
    const std::vector<KillChance> each = k.withinEach(hits);
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const int n = static_cast<int>(hits[i]);
      SCOPED_TRACE(n);
      const long double t = truth[static_cast<std::size_t>(n - 1)];
      // One by one only now and then: they are the same chances.
      std::vector<KillChance> asked = {each[i]};
      if (i % 16 == 0) asked.push_back(k.within(n));
      for (const KillChance& one : asked) {
        EXPECT_LE(one.low, t + 1e-12L);
        EXPECT_GE(one.high, t - 1e-12L);
        EXPECT_LE(one.bound(), 1e-5L);
      }
    }
  }
}

TEST(HitsToKill, CoarseCellsStillBoundTheTruth) {
  // Little work allowed: coarse cells, wide bounds, but bounds all the same.
  const HitInputs in = inputsOf(1, 6, 7, 3, 2.3f, 0.37f);
  const ExactHit hit = *analyseHit(in);
  const std::vector<long double> truth = summedChances(hit, 9, 4);
  const HitsToKill k = hitsToKill(hit, 9, 3e4);
  EXPECT_EQ(k.method(), KillMethod::cells);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const KillChance one = k.within(n);
    EXPECT_LE(one.low, truth[n - 1] + 1e-12L);
    EXPECT_GE(one.high, truth[n - 1] - 1e-12L);
  }
  EXPECT_GT(k.within(3).bound(), 1e-3L);
}

TEST(HitsToKill, SettledCasesAreExactAndAnsweredAtOnce) {
  {
    // Every hit 10.1 (the Single just above): ten bring down 100 and 101,
    // nine never do; eleven are needed for 101.5.
    const ExactHit fixed = *analyseHit(inputsOf(10, 10));
    for (auto [hp, hits] : {std::pair{100.0, 10}, {101.0, 10}, {101.5, 11}, {50.5, 5}}) {
      const HitsToKill k = hitsToKill(fixed, hp, 0);
      EXPECT_EQ(k.method(), KillMethod::settled);
      EXPECT_EQ(*k.expected(), hits);
      EXPECT_EQ(k.within(hits - 1).high, 0);
      EXPECT_EQ(k.within(hits).low, 1);
      EXPECT_EQ(*k.fewestReaching(0.5L), hits);
    }
  }
  {
    // A hit that always kills: one hit, certain, at no cost.
    const HitsToKill k = hitsToKill(*analyseHit(inputsOf(10, 20)), 5, 0);
    EXPECT_EQ(k.within(1).chance, 1);
    EXPECT_EQ(*k.expected(), 1);
    EXPECT_EQ(*k.fewestReaching(0.99L), 1);
  }
  {
    // Armour no roll gets through: never, at once.
    const HitsToKill k = hitsToKill(*analyseHit(inputsOf(1, 3, 0, 0, 50)), 10, 0);
    EXPECT_FALSE(k.expected());
    EXPECT_FALSE(k.fewestReaching(0.5L));
    EXPECT_EQ(k.within(1e6L).high, 0);
  }
  {
    // A hit of 43.43 against 8.82e20 hit points: past 2^64 hits, still
    // one closed form (such counts once ran a 64-bit counter for ever).
    const HitsToKill k = hitsToKill(*analyseHit(inputsOf(43, 43)), 8.82e20, 0);
    const long double hits = *k.expected();
    EXPECT_GT(hits, 0x1p64L);
    const double hit = hitDamageOf(43, 1, 0);
    EXPECT_EQ(hits, std::ceil(8.82e20L / hit));
    EXPECT_EQ(k.within(hits).chance, 1);
    EXPECT_EQ(k.within(hits - 1).chance, 0);
  }
}

TEST(HitsToKill, ChancesStayZeroWhileNoHitsCanBeEnoughAndNeverFall) {
  // Damage 1 to 6 with a strength bonus of 1, blow 20, piercing 10 against
  // AC 3: the largest hit is 8.4, so fewer than 12 hits can never bring down
  // 100 hit points.
  const HitsToKill k = hitsToKill(*analyseHit(inputsOf(1, 6, 20, 10, 3, 1)), 100);
  EXPECT_EQ(k.possible(), 12);
  std::vector<HitCount> hits;
  for (int n = 1; n <= 60; ++n) hits.push_back(n);
  const std::vector<KillChance> each = k.withinEach(hits);
  for (std::size_t n = 1; n < 12; ++n) EXPECT_EQ(each[n - 1].high, 0) << n;
  EXPECT_GT(each[11].high, 0);
  for (std::size_t i = 1; i < each.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_LE(each[i - 1].chance, each[i].chance);
    EXPECT_LE(each[i - 1].low, each[i].low);
    EXPECT_LE(each[i - 1].high, each[i].high);
  }
}

TEST(HitsToKill, FewestHitsReachingAChance) {
  // Damage 0 or 1.01, each half the time, against 1 hit point: within n
  // hits 1 - 2^-n.
  const HitsToKill coin = hitsToKill(*analyseHit(inputsOf(0, 1)), 1);
  EXPECT_EQ(*coin.fewestReaching(0.5L), 1);
  EXPECT_EQ(*coin.fewestReaching(0.9L), 4);
  EXPECT_EQ(*coin.fewestReaching(0.99L), 7);
  EXPECT_EQ(*coin.fewestReaching(0.9999L), 14);
  for (int hits : {1, 3, 15}) {
    SCOPED_TRACE(hits);
    EXPECT_NEAR(static_cast<double>(coin.within(hits).chance), 1 - std::ldexp(1.0, -hits), 1e-9);
  }
  EXPECT_NEAR(static_cast<double>(*coin.expected()), 2, 1e-9);
  EXPECT_NEAR(static_cast<double>(*hitsToKill(*analyseHit(inputsOf(0, 1)), 2).expected()), 4, 1e-6);
  // The reach says how close its chances are.
  const HitsToKill::Reach r = *coin.reaching(0.9L);
  EXPECT_GE(r.at.chance, 0.9L);
  EXPECT_LT(r.before.chance, 0.9L);
}

TEST(HitsToKill, EnemiesOfMillionsAndBillionsOfHitPoints) {
  // Thousands to hundreds of millions of hits: their number is the hit
  // points over the mean hit, to within a hit or two, and the chances
  // rise about it as the normal law says, within its bound.
  struct Big {
    const char* name;
    HitInputs in;
    double hitPoints;
    double meanHit;
  };
  const Big cases[] = {
      {"hits of 0 or 1.01 against a million", inputsOf(0, 1), 1e6, 0.505},
      {"hits up to 101 against ten million", inputsOf(0, 100), 1e7, 50.5},
      {"hits up to 303 against a million", inputsOf(0, 300), 1e6, 151.5},
      {"a typical weapon against a billion", inputsOf(12, 30, 40, 8, 6, 2), 1e9, 0},
  };
  for (const Big& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactHit hit = *analyseHit(c.in);
    const HitsToKill k = hitsToKill(hit, c.hitPoints);
    const double mean = c.meanHit > 0 ? c.meanHit : static_cast<double>(hitMoments(hit, 4096).mean);
    const double hits = c.hitPoints / mean;
    EXPECT_NEAR(static_cast<double>(*k.expected()), hits, 2 + 1e-9 * hits);
    const HitCount median = *k.fewestReaching(0.5L);
    EXPECT_NEAR(static_cast<double>(median), hits, 2 + 1e-3 * std::sqrt(hits) * 10);
    EXPECT_LT(*k.fewestReaching(0.5L), *k.fewestReaching(0.99L));
    // Every chance on the way within the accuracy aimed at.
    for (Probability target : {0.01L, 0.5L, 0.9L, 0.99L}) {
      const auto r = k.reaching(target);
      EXPECT_LE(r->at.bound(), killAccuracyGoal) << static_cast<double>(target);
      EXPECT_LE(r->before.bound(), killAccuracyGoal) << static_cast<double>(target);
    }
  }
  // The coin against a million: the chance within n hits is a binomial
  // tail, worked out here term by term in logarithms.
  const HitsToKill coin = hitsToKill(*analyseHit(inputsOf(0, 1)), 1e6);
  const long double need = std::ceil(1e6L / 1.01f);  // heads needed
  for (long double n : {1980000.0L, 1980198.0L, 1981000.0L}) {
    SCOPED_TRACE(static_cast<double>(n));
    long double tail = 0;
    for (long double h = need; h <= n; h += 1) {
      const long double term = std::exp(std::lgamma(n + 1) - std::lgamma(h + 1) -
                                        std::lgamma(n - h + 1) - n * std::log(2.0L));
      tail += term;
      if (term < 1e-20L && h > n / 2) break;
    }
    const KillChance c = coin.within(n);
    EXPECT_LE(c.low, tail + 1e-9L);
    EXPECT_GE(c.high, tail - 1e-9L);
    EXPECT_LE(c.bound(), 1e-4L);
  }
  EXPECT_EQ(coin.method(), KillMethod::window);
}

// A blow roll of exactly -100 makes every hit of its pair 0, whatever the
// base: that pair's mass is counted once. Blow -101 rolls -100 .. 0, a
// 101st each; the hit of base 10 is 10 (1 + roll / 100), stored: 0 at -100,
// a tenth or more at every other roll. Against 0.05 hit points every other
// hit kills: the chances are 1 - (1/101)^n.
TEST(HitsToKill, TheFlatPairAtBlowRollMinusHundredCountsOnce) {
  const ExactHit hit = *analyseHit(inputsOf(10, 10, -101));
  ASSERT_EQ(hit.pairs.size(), 101u);
  const HitsToKill kills = hitsToKill(hit, 0.05);
  const long double miss = 1.0L / 101;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const KillChance c = kills.within(n);
    const double truth = static_cast<double>(1 - std::pow(miss, n));
    EXPECT_NEAR(static_cast<double>(c.chance), truth, 1e-12);
    EXPECT_LE(static_cast<double>(c.low), truth + 1e-12);
    EXPECT_GE(static_cast<double>(c.high), truth - 1e-12);
  }
  ASSERT_TRUE(kills.expected());
  EXPECT_NEAR(static_cast<double>(*kills.expected()), 101.0 / 100, 1e-12);
  EXPECT_NEAR(static_cast<double>(summarize(hit).zeroChance), static_cast<double>(miss), 1e-15);
}

TEST(HitsToKill, NegativeBlowRollsAreSearchedNotListed) {
  // A bow with bonuses far below 0, 1.7 million base values and blow rolls
  // of -35 to 1: every hit is 0, said at once.
  const HitInputs in =
      inputsOf(0, -1724298, -36.93941f, 53084, 0.2278884f, -73637.74f, -0.55f, Mode::bow);
  const ExactHit hit = *analyseHit(in);
  EXPECT_LT(hitsToKillWork(hit, 2.609627e8), exactWorkBudget / 100);
  EXPECT_FALSE(hitsToKill(hit, 2.609627e8).expected());
}

TEST(HitsToKill, CellsFollowTheAllowance) {
  // The more work allowed, the finer the cells and the closer the bounds,
  // up to what the accuracy goal needs; the work said never much past the
  // allowance.
  const ExactHit hit = *analyseHit(inputsOf(10, 25, 30, 10, 20, 8));
  Probability last = 1;
  for (double allowance : {1e5, 1e6, 1e7}) {
    SCOPED_TRACE(allowance);
    const HitsToKill k = hitsToKill(hit, 1000, allowance);
    const Probability bound = k.reaching(0.5L)->at.bound();
    EXPECT_LE(bound, last);
    last = bound;
    EXPECT_LE(hitsToKillWork(hit, 1000, allowance), 1.5 * allowance);
  }
}

}  // namespace
