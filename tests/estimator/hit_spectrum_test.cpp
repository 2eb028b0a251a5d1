#include "estimator/hit_spectrum.h"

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
    long double mean = 0;
    for (std::size_t j = 0; j < c.mass.size(); ++j) mean += c.mass[j] * static_cast<long double>(j);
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

// Too little work allowed for the proof: no spectrum, rather than one
// whose bound does not hold.
TEST(HitSpectrum, AProofBeyondItsAllowanceIsRefused) {
  EXPECT_FALSE(HitSpectrum::of(uniform(0, 400), 8001, 30, 100));
  EXPECT_FALSE(HitSpectrum::of(uniform(1, 6), 600, 40, 1e9));  // an even circle
  EXPECT_FALSE(HitSpectrum::of({0.0, 0.0}, 601, 40, 1e9));     // no chance at all
}

}  // namespace
