#include "estimator/hit_frequencies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The plainly right reference: the chances of n hits' steps counted
// modulo the circle, hit after hit, each the sum over the circle of the
// chances before times one hit's.
std::vector<long double> circleChances(const std::vector<double>& mass, int hits,
                                       std::int64_t circle) {
  std::vector<std::pair<std::int64_t, long double>> one;
  for (std::size_t j = 0; j < mass.size(); ++j) {
    if (mass[j] > 0) one.emplace_back(static_cast<std::int64_t>(j) % circle, mass[j]);
  }
  std::vector<long double> at(static_cast<std::size_t>(circle), 0);
  at[0] = 1;
  for (int n = 0; n < hits; ++n) {
    std::vector<long double> next(at.size(), 0);
    for (std::int64_t m = 0; m < circle; ++m) {
      const long double p = at[static_cast<std::size_t>(m)];
      if (p == 0) continue;
      for (const auto& [j, q] : one) next[static_cast<std::size_t>((m + j) % circle)] += p * q;
    }
    at.swap(next);
  }
  return at;
}

long double runOf(const std::vector<long double>& circle, std::int64_t start, std::int64_t count) {
  const std::int64_t size = static_cast<std::int64_t>(circle.size());
  long double sum = 0;
  for (std::int64_t m = start; m < start + count; ++m) {
    sum += circle[static_cast<std::size_t>(((m % size) + size) % size)];
  }
  return sum;
}

struct Case {
  const char* name;
  std::vector<double> mass;
  std::int64_t circle;
  int fewest;
  int hits;  // checked at fewest and at this many
};

std::vector<double> uniform(int from, int to) {
  std::vector<double> mass(static_cast<std::size_t>(to) + 1, 0);
  for (int j = from; j <= to; ++j) mass[static_cast<std::size_t>(j)] = 1.0 / (to - from + 1);
  return mass;
}

std::vector<double> masses(std::initializer_list<std::pair<int, double>> terms) {
  std::vector<double> mass;
  for (const auto& [j, p] : terms) {
    if (mass.size() <= static_cast<std::size_t>(j)) mass.resize(static_cast<std::size_t>(j) + 1);
    mass[static_cast<std::size_t>(j)] = p;
  }
  return mass;
}

long double meanOf(const std::vector<double>& mass) {
  long double mean = 0;
  for (std::size_t j = 0; j < mass.size(); ++j) mean += mass[j] * static_cast<long double>(j);
  return mean;
}

const Case cases[] = {
    {"a die of one to six steps", uniform(1, 6), 601, 40, 90},
    // On the lattice of 7 steps but for a little: the spectrum comes back
    // near 1 at every seventh of a turn, and those frequencies are kept.
    {"mostly 0, else 7 steps or 8", masses({{0, 0.8}, {7, 0.19}, {8, 0.01}}), 1201, 120, 250},
    // Spread wide for its few steps: the coarse transform comes in pieces.
    {"far apart", masses({{0, 0.3}, {1, 0.2}, {4000, 0.3}, {4003, 0.2}}), 150001, 40, 60},
    {"a hit of four hundred steps", uniform(0, 400), 8001, 30, 40},
};

TEST(HitSpectrum, RunsAgreeWithHitByHitSumsOnTheCircle) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto spectrum = HitSpectrum::of(c.mass, c.circle, c.fewest, 1e9);
    ASSERT_TRUE(spectrum);
    EXPECT_LT(spectrum->kept(), static_cast<std::size_t>(c.circle / 2));
    for (int n : {c.fewest, c.hits}) {
      SCOPED_TRACE(n);
      const std::vector<long double> truth = circleChances(c.mass, n, c.circle);
      for (std::int64_t start : {std::int64_t{0}, c.circle / 3, -c.circle / 5}) {
        for (std::int64_t count : {std::int64_t{0}, std::int64_t{1}, c.circle / 7, c.circle / 2,
                                   c.circle - 1, c.circle}) {
          const HitSpectrum::Chance got = spectrum->run(n, start, count);
          const long double t = runOf(truth, start, count);
          EXPECT_LE(got.error, 2e-5L) << start << " " << count;
          EXPECT_LE(std::fabs(got.chance - t), got.error) << start << " " << count;
        }
      }
    }
  }
}

// The runs below a fixed step as the circle follows the sums' mean, one
// hit after the other, are the single runs' chances.
TEST(HitSpectrum, RunsOneAfterTheOtherAreTheSingleRuns) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto spectrum = HitSpectrum::of(c.mass, c.circle, c.fewest, 1e9);
    ASSERT_TRUE(spectrum);
    const long double mean = meanOf(c.mass);
    const std::int64_t end = static_cast<std::int64_t>(mean * (c.fewest + c.hits) / 2);
    const auto each = spectrum->runsBelow(c.fewest, c.hits + 100, mean, end);
    ASSERT_EQ(each.size(), static_cast<std::size_t>(c.hits + 100 - c.fewest + 1));
    for (int n = c.fewest; n <= c.hits + 100; ++n) {
      const std::int64_t start =
          static_cast<std::int64_t>(std::floor(n * mean)) - (c.circle - 1) / 2;
      const std::int64_t count = std::clamp<std::int64_t>(end - start, 0, c.circle);
      const HitSpectrum::Chance one = spectrum->run(n, start, count);
      const HitSpectrum::Chance walked = each[static_cast<std::size_t>(n - c.fewest)];
      EXPECT_LE(std::fabs(one.chance - walked.chance), one.error + walked.error) << n;
    }
  }
}

// The whole circle's chance is the hit's total chance to the n, worked out
// here without rounding (a 113-bit sum of doubles of like size is exact).
long double wholeCircle(const std::vector<double>& mass, long double hits) {
  __float128 total = 0;
  for (double p : mass) total += p;
  __float128 power = 1;
  for (long double n = 0; n < hits; ++n) power *= total;
  return static_cast<long double>(power);
}

// Hits whose spectrum is hard to prove small: close to periodic, mostly
// 0, far apart, or against circles far from the coarse transform's size;
// the fewest hits from one to thousands. Every run, each run from the
// sums' mean, and the whole circle against its exact chance.
TEST(HitSpectrum, HardHitsKeepTheirBounds) {
  const Case hard[] = {
      // The spectrum comes back to within a millionth of 1 at each
      // seventh of the circle.
      {"on multiples of 7 but for a millionth",
       masses({{0, 0.5}, {7, 0.3}, {14, 0.2 - 1e-6}, {1, 1e-6}}), 7 * 43, 30, 200},
      {"a comb of thousands with one odd step",
       masses({{0, 0.25}, {1000, 0.25}, {2000, 0.25}, {3000, 0.25 - 1e-3}, {1, 1e-3}}), 9001, 20,
       60},
      {"0.99 of 0, else 500 steps, for three hits", masses({{0, 0.99}, {500, 0.01}}), 1001, 3, 10},
      {"0.99 of 0, else 7 steps, for thousands of hits", masses({{0, 0.99}, {7, 0.01}}), 301, 4000,
       4500},
      {"a coin for thousands of hits", masses({{0, 0.5}, {1, 0.5}}), 301, 3000, 5000},
      {"one hit on a circle of three", uniform(1, 6), 3, 1, 3},
      {"one hit of four hundred steps on a circle of a hundred", uniform(0, 400), 101, 1, 4},
      // Thirty thousand chances: their plain sum drifts by hundreds of
      // units in the last place, the whole circle's chance with it.
      {"thirty thousand steps on a circle of a hundred", uniform(0, 30000), 101, 2, 3},
      {"two clusters nine hundred steps apart",
       masses({{0, 0.3}, {1, 0.2}, {2, 0.1}, {900, 0.2}, {901, 0.2}}), 9001, 10, 40},
      {"a die on a circle far finer than its transform", uniform(1, 6), 6001, 2, 4},
      {"a millionth thirty thousand steps out", masses({{0, 0.5}, {1, 0.5 - 1e-6}, {30000, 1e-6}}),
       3001, 10, 20},
  };
  for (const Case& c : hard) {
    SCOPED_TRACE(c.name);
    const auto spectrum = HitSpectrum::of(c.mass, c.circle, c.fewest, 1e10);
    ASSERT_TRUE(spectrum);
    const long double mean = meanOf(c.mass);
    const std::int64_t l = c.circle;
    for (int n : {c.fewest, c.hits}) {
      SCOPED_TRACE(n);
      const std::vector<long double> truth = circleChances(c.mass, n, l);
      for (std::int64_t start : {std::int64_t{0}, std::int64_t{1}, -l / 3, 5 * l + 3, -7 * l}) {
        for (std::int64_t count :
             {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, l / 7, (l + 1) / 2, l - 1}) {
          const HitSpectrum::Chance got = spectrum->run(n, start, count);
          EXPECT_LE(std::fabs(got.chance - runOf(truth, start, count)), got.error)
              << start << " " << count;
        }
        const HitSpectrum::Chance all = spectrum->run(n, start, l);
        EXPECT_LE(std::fabs(all.chance - wholeCircle(c.mass, n)), all.error) << start;
      }
      // Runs from the mean ending short of the circle's middle, past it,
      // and past its end.
      const std::int64_t middle = static_cast<std::int64_t>(std::floor(n * mean));
      for (std::int64_t end :
           {middle - l, middle - l / 4, middle + 1, middle + l / 3, middle + l}) {
        const HitSpectrum::Chance walked = spectrum->runsBelow(n, n, mean, end).front();
        const std::int64_t start = middle - (l - 1) / 2;
        const std::int64_t count = std::clamp<std::int64_t>(end - start, 0, l);
        const long double t = count == l ? wholeCircle(c.mass, n) : runOf(truth, start, count);
        EXPECT_LE(std::fabs(walked.chance - t), walked.error) << end;
      }
    }
  }
}

// Too little work allowed for the proof: no spectrum, rather than one
// whose bound does not hold.
TEST(HitSpectrum, AProofBeyondItsAllowanceIsRefused) {
  EXPECT_FALSE(HitSpectrum::of(uniform(0, 400), 8001, 30, 100));
  EXPECT_FALSE(HitSpectrum::of(uniform(1, 6), 600, 40, 1e9));  // an even circle
  EXPECT_FALSE(HitSpectrum::of({0.0, 0.0}, 601, 40, 1e9));     // no chance at all
}

}  // namespace
