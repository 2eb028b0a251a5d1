// The race against sums worked out the long way: over both (or all)
// distributions of the hits to kill, term by term, and against fights
// played one hit at a time.
#include "race/race_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "estimator/hit_model.h"
#include "figures/kill_distribution.h"
#include "numerics/float_settings.h"

namespace {

KillDistribution killsOf(const ::SetUp& setUp, double hitPoints) {
  establishFloatSettings();
  std::string why;
  const std::optional<KillDistribution> d =
      killDistribution(setUp, killDistributionRequest(hitPoints, 2), why);
  EXPECT_TRUE(d) << why;
  return d.value_or(KillDistribution({}, 1, std::nullopt));
}

// The distributions as tables of their chances at every round the race
// reads them (from round 1, 0 before the first), so that the sums below
// and the race read the very same numbers.
std::vector<KillDistribution> asTables(const std::vector<KillDistribution>& kills) {
  const std::vector<double> rounds = raceRounds(kills);
  std::vector<KillDistribution> tables;
  for (const KillDistribution& d : kills) {
    const std::vector<KillChanceBounds> read = d.withinEach(rounds);
    std::vector<KillChanceBounds> table(static_cast<std::size_t>(rounds.back()));
    double most = 0;
    for (std::size_t t = 0; t < rounds.size(); ++t) {
      most = std::max(most, read[t].chance);
      table[static_cast<std::size_t>(rounds[t]) - 1] = {most, read[t].low, read[t].high};
    }
    tables.emplace_back(table, d.possible(), d.expected());
  }
  return tables;
}

// The chance to kill in exactly n hits, from the chances shown.
double exactly(const KillDistribution& d, double n) {
  return d.within(n).chance - d.within(n - 1).chance;
}

struct Brute {
  std::vector<double> wins;
  double tie = 0;
  double rounds = 0;
};

// P(i alone first) = sum over n of P(N_i = n) x prod over j != i of P(N_j > n);
// the tie is P(N_i = N_j = n, the rest later) over every n and pair or more;
// the rounds sum P(min > n).
Brute bruteForce(const std::vector<KillDistribution>& kills) {
  Brute b;
  b.wins.assign(kills.size(), 0);
  const double last = raceRounds(kills).back();
  for (double n = 0; n <= last; ++n) {
    double alive = 1;
    for (const KillDistribution& d : kills) alive *= 1 - d.within(n).chance;
    b.rounds += alive;
    if (n == 0) continue;
    double someoneAtN = 1;  // P(min >= n) - P(min > n)
    double before = 1;
    for (const KillDistribution& d : kills) before *= 1 - d.within(n - 1).chance;
    someoneAtN = before - alive;
    double alone = 0;
    for (std::size_t i = 0; i < kills.size(); ++i) {
      double others = 1;
      for (std::size_t j = 0; j < kills.size(); ++j) {
        if (j != i) others *= 1 - kills[j].within(n).chance;
      }
      b.wins[i] += exactly(kills[i], n) * others;
      alone += exactly(kills[i], n) * others;
    }
    b.tie += someoneAtN - alone;
  }
  return b;
}

void expectWithin(const BoundedFigure& f, double truth, const char* what) {
  EXPECT_LE(f.low, truth + 1e-12) << what;
  EXPECT_GE(f.high, truth - 1e-12) << what;
  EXPECT_LE(f.low, f.value) << what;
  EXPECT_LE(f.value, f.high) << what;
}

struct Pair {
  ::SetUp first;
  ::SetUp second;
  double hitPoints;
  const char* why;
};

const Pair pairs[] = {
    {{Mode::weapon, {60, 0, 12, 22, 30, 0, 20, 20, 10}},
     {Mode::weapon, {60, 0, 8, 34, 45, 0, 20, 10, 25}},
     300,
     "mace and halberd, each often first"},
    {{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}},
     {Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}},
     200,
     "a sword that often does 0 against a steady bow"},
    {{Mode::weapon, {50, 0, 40, 40, 50, 0, 0, 0, 0}},
     {Mode::weapon, {50, 0, 30, 50, 50, 0, 0, 0, 0}},
     200,
     "every hit 40.4 against a spread around it: ties at 5 hits"},
    {{Mode::weapon, {0, 0, 2, 4, 0, 0, 0, 0, 0}},
     {Mode::weapon, {0, 0, 12, 12, 0, 0, 0, 0, 0}},
     100,
     "one kills in nine hits always, the other needs 25 at least"},
};

TEST(RaceFigures, AgreeWithTheSumOverBothDistributions) {
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.why);
    const std::vector<KillDistribution> kills{killsOf(p.first, p.hitPoints),
                                              killsOf(p.second, p.hitPoints)};
    const RaceFigures race = raceFigures(kills);
    const std::vector<KillDistribution> tables = asTables(kills);
    const Brute brute = bruteForce(tables);
    ASSERT_EQ(race.wins.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(race.wins[i].value, brute.wins[i], 1e-12);
      expectWithin(race.wins[i], race.wins[i].value, "win");
    }
    EXPECT_NEAR(race.tie.value, brute.tie, 1e-12);
    expectWithin(race.tie, race.tie.value, "tie");
    ASSERT_TRUE(race.rounds);
    EXPECT_NEAR(race.rounds->value, brute.rounds, 1e-9);
    EXPECT_NEAR(race.wins[0].value + race.wins[1].value + race.tie.value, 1, 1e-12);
    EXPECT_LE(race.blocks, 1u) << "every round summed on its own, after the first";
    // The rounds read take in all but a sliver of every fight.
    EXPECT_LT(race.accuracy, 0.001);
  }
}

// One fight: the hits each set-up needs, hit after hit with uniform rolls
// (24-bit, as the game's own) through the hit model.
class Fights {
 public:
  explicit Fights(std::uint64_t seed) : random_(seed) {}

  int hitsToKill(const HitInputs& inputs, double hitPoints) {
    double done = 0;
    for (int n = 1;; ++n) {
      done += playHit(inputs, roll(), roll(), roll()).hitDamage;
      if (done >= hitPoints) return n;
    }
  }

 private:
  Single roll() { return static_cast<Single>(random_() >> 40) / 16777216.0f; }
  std::mt19937_64 random_;
};

// A million fights: each chance within five standard errors of the share of
// fights, beyond the chances' own stated bound.
TEST(RaceFigures, AgreeWithAMillionFights) {
  establishFloatSettings();
  const Pair& p = pairs[0];
  const std::vector<KillDistribution> kills{killsOf(p.first, p.hitPoints),
                                            killsOf(p.second, p.hitPoints)};
  const RaceFigures race = raceFigures(kills);
  const HitInputs first = hitInputsOf(p.first);
  const HitInputs second = hitInputsOf(p.second);
  Fights fights(20240315);
  constexpr int count = 1'000'000;
  int firstWins = 0;
  int secondWins = 0;
  double rounds = 0;
  for (int f = 0; f < count; ++f) {
    const int a = fights.hitsToKill(first, p.hitPoints);
    const int b = fights.hitsToKill(second, p.hitPoints);
    firstWins += a < b;
    secondWins += b < a;
    rounds += std::min(a, b);
  }
  const double shares[] = {static_cast<double>(firstWins) / count,
                           static_cast<double>(secondWins) / count,
                           static_cast<double>(count - firstWins - secondWins) / count};
  const BoundedFigure figures[] = {race.wins[0], race.wins[1], race.tie};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double sigma = std::sqrt(shares[i] * (1 - shares[i]) / count);
    EXPECT_NEAR(figures[i].value, shares[i], 5 * sigma + figures[i].error());
  }
  EXPECT_NEAR(race.rounds->value, rounds / count, 0.05 + race.rounds->error());
}

// A set-up that never hurts never kills: the other wins every fight, surely.
TEST(RaceFigures, ASetUpThatNeverKills) {
  const ::SetUp stick{Mode::weapon, {0, 0, 5, 5, 0, 0, 50, 0, 0}};
  const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
  const std::vector<KillDistribution> kills{killsOf(stick, 500), killsOf(sword, 500)};
  ASSERT_FALSE(kills[0].expected());
  const RaceFigures race = raceFigures(kills);
  EXPECT_EQ(race.wins[0].value, 0);
  EXPECT_EQ(race.wins[0].high, 0);
  EXPECT_EQ(race.wins[1].value, 1);
  EXPECT_EQ(race.wins[1].low, 1);
  EXPECT_EQ(race.tie.value, 0);
  EXPECT_EQ(race.tie.high, 0);
  EXPECT_EQ(race.accuracy, 0);
  ASSERT_TRUE(race.rounds);
  EXPECT_NEAR(race.rounds->value, *kills[1].expected(), 0.02);

  const RaceFigures none = raceFigures(std::vector<KillDistribution>{kills[0], kills[0]});
  EXPECT_FALSE(none.rounds) << "nobody ever kills";
  EXPECT_EQ(none.wins[0].value + none.wins[1].value + none.tie.value, 0);
}

// Identical set-ups: the same chance each, and the tie the sum of the
// squared chances of each number of hits.
TEST(RaceFigures, IdenticalSetUps) {
  const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
  const std::vector<KillDistribution> both{killsOf(sword, 200), killsOf(sword, 200)};
  const RaceFigures race = raceFigures(both);
  EXPECT_EQ(race.wins[0].value, race.wins[1].value);
  const KillDistribution table = asTables(both).front();
  double tie = 0;
  for (double n = 1; n <= raceRounds(both).back(); ++n)
    tie += exactly(table, n) * exactly(table, n);
  EXPECT_NEAR(race.tie.value, tie, 1e-12);
  EXPECT_NEAR(race.wins[0].value, (1 - tie) / 2, 1e-12);
}

TEST(RaceFigures, ThreeSetUps) {
  const std::vector<KillDistribution> kills{
      killsOf(pairs[2].first, 200), killsOf(pairs[2].second, 200), killsOf(pairs[0].first, 200)};
  const RaceFigures race = raceFigures(kills);
  const Brute brute = bruteForce(asTables(kills));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(race.wins[i].value, brute.wins[i], 1e-12) << i;
  EXPECT_NEAR(race.tie.value, brute.tie, 1e-12);
  EXPECT_NEAR(race.rounds->value, brute.rounds, 1e-9);
}

// Enemies that take a hundred thousand hits, read every 40 rounds: each
// block between two rounds read is bracketed, and the figures stay within
// their bounds of the sums taken round by round.
TEST(RaceFigures, BlocksOfRoundsBetweenTheRoundsRead) {
  // Normal laws on the whole numbers.
  const auto normal = [](double mean, double sd) {
    return [=](double n) { return 0.5 * std::erfc(-(n + 0.5 - mean) / (sd * std::sqrt(2.0))); };
  };
  const auto first = normal(100000, 300);
  const auto second = normal(100400, 500);
  std::vector<double> rounds;
  std::vector<std::vector<KillChanceBounds>> chances(2);
  for (double n = 95000; n <= 110000; n += 40) {
    rounds.push_back(n);
    chances[0].push_back({first(n), first(n), first(n)});
    chances[1].push_back({second(n), second(n), second(n)});
  }
  const std::vector<std::optional<double>> expected{100000.0, 100400.0};
  const RaceFigures race = raceFigures(rounds, chances, expected);
  EXPECT_EQ(race.singleRounds, 0u);
  double firstWins = 0;
  double tie = 0;
  double fought = 1;  // round 0
  for (double n = 1; n <= 120000; ++n) {
    const double a = first(n) - first(n - 1);
    const double b = second(n) - second(n - 1);
    firstWins += a * (1 - second(n));
    tie += a * b;
    fought += (1 - first(n)) * (1 - second(n));
  }
  expectWithin(race.wins[0], firstWins, "first wins");
  expectWithin(race.tie, tie, "tie");
  expectWithin(*race.rounds, fought, "rounds");
  // The figures between the bounds: the kills spread through each block.
  EXPECT_NEAR(race.wins[0].value, firstWins, 2e-4);
  EXPECT_NEAR(race.tie.value, tie, 1e-4);
  // Chances straight within each block: the rounds to a millionth.
  EXPECT_NEAR(race.rounds->value, fought, fought * 2e-6);
}

// Where the rounds are many, they are read evenly spaced, from where the
// first may kill to where the quickest surely has.
TEST(RaceFigures, TheRoundsRead) {
  const auto table = [](double mean, double sd) {
    std::vector<KillChanceBounds> t;
    for (int n = 1; n <= 3 * static_cast<int>(mean); ++n) {
      const double p = 0.5 * std::erfc(-(n + 0.5 - mean) / (sd * std::sqrt(2.0)));
      t.push_back({p, p, p});
    }
    return KillDistribution(t, 1, mean);
  };
  const std::vector<double> few = raceRounds(std::vector<KillDistribution>{table(30, 3)});
  EXPECT_LE(few.front(), 30 - 6 * 3 - 2);
  EXPECT_GE(few.back(), 30 + 7 * 3);
  for (double n = 30 - 3 * 3; n <= 30 + 3 * 3; ++n) {
    EXPECT_TRUE(std::find(few.begin(), few.end(), n) != few.end()) << n << ": every round there";
  }
  const std::vector<double> many =
      raceRounds(std::vector<KillDistribution>{table(100000, 3000), table(200000, 3000)});
  EXPECT_LE(many.size(), 65537u);
  for (double n = 100000 - 9000; n <= 100000 + 9000; n += 997) {
    EXPECT_TRUE(std::find(many.begin(), many.end(), n) != many.end()) << n;
  }
  EXPECT_LE(many.front(), 100000 - 6 * 3000);
  EXPECT_GE(many.back(), 100000 + 7 * 3000) << "to where the quicker has surely killed";
  EXPECT_LT(many.back(), 200000);
  EXPECT_TRUE(
      raceRounds(std::vector<KillDistribution>{KillDistribution({}, 1, std::nullopt)}).empty());
}

}  // namespace
