#include "figures/hit_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "estimator/exact_distribution.h"
#include "estimator/hit_model.h"

namespace {

::SetUp weapon(Single min, Single max, Single ac = 0, Single blow = 0, Single pierce = 0) {
  ::SetUp s;
  s.mode = Mode::weapon;
  s[SetUpField::min] = min;
  s[SetUpField::max] = max;
  s[SetUpField::ac] = ac;
  s[SetUpField::blow] = blow;
  s[SetUpField::pierce] = pierce;
  return s;
}

HitFigures figuresOf(const ::SetUp& setUp, FigureRequest request = {}) {
  std::string why;
  const auto f = hitFigures(setUp, request, why);
  EXPECT_TRUE(f) << why;
  return f.value_or(HitFigures{});
}

// Base values 0..9, each a tenth; blow roll 1 (+1%), piercing roll 1, so
// AC 5 is 4: bases 0..3 do nothing, base b >= 4 does the stored
// ((b * 1) / 100 - 4) + b.
TEST(HitFigures, SmallDistributionWorkedOutByHand) {
  const HitFigures f = figuresOf(weapon(0, 9, 5), {.percentile = 75});
  auto damage = [](int b) { return hitDamageOf(static_cast<Single>(b), 1, 4); };
  double mean = 0;
  for (int b = 4; b <= 9; ++b) mean += static_cast<double>(damage(b)) / 10;
  double square = 4 * mean * mean / 10;
  for (int b = 4; b <= 9; ++b) square += (damage(b) - mean) * (damage(b) - mean) / 10;
  EXPECT_NEAR(f.expected, mean, 1e-12);
  EXPECT_NEAR(f.sd, std::sqrt(square), 1e-12);
  EXPECT_EQ(f.zeroChance, 0.4);
  EXPECT_EQ(f.smallest, 0.0f);
  EXPECT_EQ(f.largest, damage(9));
  EXPECT_EQ(f.p5, 0.0f);
  EXPECT_EQ(f.p50, damage(4));  // exactly half the mass up to base 4
  EXPECT_EQ(f.p95, damage(9));
  EXPECT_EQ(f.percentile, damage(7));  // 80% up to base 7, 70% up to 6
  EXPECT_FALSE(f.kill);
}

// The figures are the estimator's own exact figures of the same hit.
TEST(HitFigures, AreTheExactDistributionsFigures) {
  const ::SetUp bow{Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}};
  const HitFigures f = figuresOf(bow);
  const auto hit = analyseHit(hitInputsOf(bow));
  ASSERT_TRUE(hit);
  const ExactSummary s = summarize(*hit);
  EXPECT_EQ(f.expected, static_cast<double>(s.average));
  EXPECT_EQ(f.smallest, s.minimum);
  EXPECT_EQ(f.largest, s.maximum);
  EXPECT_EQ(f.p50, s.median);
  EXPECT_EQ(f.p5, quantile(*hit, 0.05L));
  EXPECT_EQ(f.p95, quantile(*hit, 0.95L));
  EXPECT_EQ(f.zeroChance, static_cast<double>(chanceAtMost(*hit, 0)));
  EXPECT_LT(f.p5, f.p50);
  EXPECT_LT(f.p50, f.p95);
}

// Base values 0..n-1, each 1/n, every hit 1.01 times its base: the spread
// is 1.01 * sqrt((n^2 - 1) / 12), summed one by one for a small n and in
// closed form for a large one.
TEST(HitFigures, SpreadOfAUniformBaseBothWays) {
  for (double n : {1000.0, 33554433.0}) {
    SCOPED_TRACE(n);
    const HitFigures f = figuresOf(weapon(0, static_cast<Single>(n - 1)));
    const double expected = 1.01 * std::sqrt((n * n - 1) / 12);
    EXPECT_NEAR(f.sd, expected, expected * 1e-7);
  }
  EXPECT_EQ(figuresOf(weapon(10, 10)).sd, 0) << "one value only: no spread at all";
}

TEST(KillFigures, EqualHitsKillAtAKnownHit) {
  // Every hit 10.1: 9 hits make 90.9, 10 make 101.
  for (int within : {9, 10, 500}) {
    SCOPED_TRACE(within);
    const HitFigures f = figuresOf(weapon(10, 10), {.enemyHp = 100, .killWithin = within});
    ASSERT_TRUE(f.kill);
    const KillFigures& k = *f.kill;
    EXPECT_EQ(k.hitsToKill, 10.0);
    EXPECT_EQ(k.hits50, 10);
    EXPECT_EQ(k.hits90, 10);
    EXPECT_EQ(k.hits99, 10);
    EXPECT_EQ(k.withinHits, within < 10 ? 0.0 : 1.0);
    EXPECT_EQ(k.bound, 0.0);
  }
}

TEST(KillFigures, HitsThatNeverHurtNeverKill) {
  const HitFigures f = figuresOf(weapon(1, 5, 100), {.enemyHp = 50, .killWithin = 3});
  ASSERT_TRUE(f.kill);
  EXPECT_FALSE(f.kill->hitsToKill);
  EXPECT_FALSE(f.kill->hits50);
  EXPECT_FALSE(f.kill->hits99);
  EXPECT_EQ(f.kill->withinHits, 0.0);
}

TEST(KillFigures, OrdinarySetUpReachesEachChanceInTurn) {
  const ::SetUp s = weapon(10, 25, 30, 10, 20);
  const HitFigures f = figuresOf(s, {.enemyHp = 1000});
  ASSERT_TRUE(f.kill);
  const KillFigures& k = *f.kill;
  ASSERT_TRUE(k.hits50 && k.hits90 && k.hits99);
  EXPECT_LE(*k.hits50, *k.hits90);
  EXPECT_LE(*k.hits90, *k.hits99);
  auto within = [&](double hits) {
    return *figuresOf(s, {.enemyHp = 1000, .killWithin = static_cast<int>(hits)}).kill->withinHits;
  };
  EXPECT_LT(within(*k.hits50 - 1), 0.5);
  EXPECT_GE(within(*k.hits50), 0.5);
  EXPECT_GE(within(*k.hits99), 0.99);
  // About 1000 over the expected damage.
  EXPECT_NEAR(*k.hitsToKill, 1000 / f.expected, 1000 / f.expected * 0.05);
  EXPECT_GT(k.bound, 0);
  EXPECT_LT(k.bound, 0.02);
}

TEST(KillFigures, TheChanceWithinAnyNumberOfHits) {
  const HitFigures f = figuresOf(weapon(10, 25, 0, 10, 0), {.enemyHp = 100, .killWithin = 40});
  ASSERT_TRUE(f.kill);
  EXPECT_EQ(f.kill->withinHits, 1.0);
  // Only the chance, where a printer shows no more.
  const HitFigures bare =
      figuresOf(weapon(10, 25, 0, 10, 0), {.enemyHp = 100, .killWithin = 4, .killFigures = false});
  EXPECT_TRUE(bare.kill->withinHits);
  EXPECT_FALSE(bare.kill->hitsToKill);
  EXPECT_FALSE(bare.kill->hits50);
}

// Kill figures are answered for any enemy: small ones, a hit that always
// kills, one that never hurts, and enemies of billions and beyond 2^64 hits
// (all once refused, or never finished).
TEST(KillFigures, AnsweredForAnyEnemy) {
  struct Case {
    const char* what;
    ::SetUp setUp;
    double enemyHp;
    std::optional<double> hits50;  // nullopt: never
  };
  ::SetUp strong = weapon(0, 0);
  strong[SetUpField::str] = 27;  // every hit 5.4 x 1.01
  const Case cases[] = {
      {"small hit points", weapon(10, 20), 30, 2},
      {"every hit kills", weapon(10, 20), 5, 1},
      {"a blow roll of 1 kills at once", weapon(10, 20, 0, 1), 5, 1},
      {"no hit hurts", weapon(10, 20, 1000), 100, std::nullopt},
      {"a billion hit points", weapon(10, 25, 30, 10, 20), 1e9, 0},
      {"one damage past 2^64 hits", weapon(43, 43), 8.82e20,
       std::ceil(8.82e20 / hitDamageOf(43, 1, 0))},
      {"one damage against 4e27", strong, 4e27, std::ceil(4e27 / hitDamageOf(5.4f, 1, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FigureRequest request{.enemyHp = c.enemyHp, .killWithin = 1};
    EXPECT_FALSE(figuresRefusal(c.setUp, request));
    const KillFigures k = *figuresOf(c.setUp, request).kill;
    EXPECT_EQ(k.hits50.has_value(), c.hits50.has_value());
    if (c.hits50 && *c.hits50 > 0) {
      EXPECT_EQ(*k.hits50, *c.hits50);
    } else if (c.hits50) {
      EXPECT_GT(*k.hits50, 1e7);
    }
    EXPECT_LE(k.bound, 1e-3);
  }
}

// Figures that can be given are given: a hit of one outcome exactly however
// large its values (once refused from about 1e16 up), and a set-up that can
// do no damage at once, however many rolls it has (once refused as too much
// work, or worked out for seconds).
TEST(HitFigures, OneOutcomeAndNoDamageAnsweredAtOnce) {
  struct Case {
    const char* what;
    ::SetUp setUp;
    Single damage;
  };
  const Case cases[] = {
      {"one value of 1e16", weapon(1e16f, 1e16f), hitDamageOf(1e16f, 1, 0)},
      {"one value of 1e20", weapon(1e20f, 1e20f), hitDamageOf(1e20f, 1, 0)},
      {"one value and armour", weapon(1e30f, 1e30f, 5), hitDamageOf(1e30f, 1, 4)},
      {"armour no roll gets through", weapon(10, 20, 1e9f, 1e6f, 1e6f), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FigureRequest request{.enemyHp = 1e30, .percentile = 30};
    EXPECT_FALSE(figuresRefusal(c.setUp, request));
    EXPECT_LT(figuresWork(c.setUp, request).value_or(1e99), 1e3);
    const HitFigures f = figuresOf(c.setUp, request);
    EXPECT_EQ(f.expected, static_cast<double>(c.damage));
    EXPECT_EQ(f.sd, 0);
    EXPECT_EQ(f.smallest, c.damage);
    EXPECT_EQ(f.largest, c.damage);
    EXPECT_EQ(f.p50, c.damage);
    EXPECT_EQ(f.percentile, c.damage);
    EXPECT_EQ(f.zeroChance, c.damage == 0 ? 1 : 0);
    EXPECT_EQ(f.kill->hits50.has_value(), c.damage > 0);
  }
  // A one-outcome hit whose store overflows: refused with the reason.
  EXPECT_EQ(figuresRefusal(weapon(3.4e38f, 3.4e38f), {}), "its hits overflow");
}

// A percentile is asked for from p1 to p99, both ends included.
TEST(HitFigures, PercentilesFromOneToNinetyNine) {
  const ::SetUp s = weapon(0, 99);
  const auto hit = analyseHit(hitInputsOf(s));
  ASSERT_TRUE(hit);
  for (int p : {1, 99}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(figuresRefusal(s, {.percentile = p}));
    EXPECT_EQ(figuresOf(s, {.percentile = p}).percentile, quantile(*hit, p / 100.0L));
  }
  for (int p : {0, 100}) EXPECT_TRUE(figuresRefusal(s, {.percentile = p})) << p;
}

TEST(HitFigures, RefusedUpFrontWithTheReason) {
  struct Case {
    const char* what;
    ::SetUp setUp;
    FigureRequest request;
    const char* reason;
  };
  const Case cases[] = {
      {"beyond counting", weapon(0, 1e20f), {}, "too large or have too many rolls"},
      {"too much work", weapon(0, 1e9f, 50, 3000, 300), {}, "more than about a second"},
      {"no hit points", weapon(1, 2), {.enemyHp = 0}, "must be a positive number"},
      {"endless hit points", weapon(1, 2), {.enemyHp = INFINITY}, "must be a positive number"},
      {"percentile", weapon(1, 2), {.percentile = 100}, "from 1 to 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto refusal = figuresRefusal(c.setUp, c.request);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(c.reason), std::string::npos) << *refusal;
    std::string why;
    EXPECT_FALSE(hitFigures(c.setUp, c.request, why));
    EXPECT_EQ(why, *refusal);
  }
  EXPECT_FALSE(figuresRefusal(weapon(10, 25, 30, 10, 20), {.enemyHp = 1000}));
  EXPECT_FALSE(figuresRefusal(weapon(10, 20), {.enemyHp = 30}));
}

}  // namespace
