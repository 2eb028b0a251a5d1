#include "estimator/kill_chances.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "estimator/exact_search.h"

using namespace exact_search;

namespace {

// Cells of the grid over the hit points. Each damage below the hit points
// is first placed in a half cell, [q h / 2, (q + 1) h / 2); that fixes its
// nearest cell and also its cell below and above on a grid of half as many
// cells, which bound the chances from both sides.
constexpr std::int64_t killCells = 4096;
constexpr std::int64_t halfCells = 2 * killCells;

// One hit's mass by half cell, with the hits that do nothing and the hits
// that kill outright apart.
struct OneHit {
  std::vector<double> half = std::vector<double>(halfCells, 0);
  Probability zero = 0;
  Probability kill = 0;
  Extended moment = 0;  // sum of mass x damage below the hit points
};

std::int64_t halfCellOf(Single d, Extended hitPoints) {
  const Extended q = std::floor(static_cast<Extended>(d) * halfCells / hitPoints);
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(q), 0, halfCells - 1);
}

void place(OneHit& one, Single d, Extended hitPoints, Probability mass) {
  if (d == 0) {
    one.zero += mass;
  } else if (static_cast<Extended>(d) >= hitPoints) {
    one.kill += mass;
  } else {
    one.half[static_cast<std::size_t>(halfCellOf(d, hitPoints))] += static_cast<double>(mass);
    one.moment += mass * static_cast<Extended>(d);
  }
}

// A monotone pair's base values from `begin` to `end` (all of whose damages
// are above 0 and below the hit points), in runs of one half cell each: a
// run of one value costs one evaluation, a longer one a short search.
void sweep(OneHit& one, const ExactHit& hit, const RollPair& pair, std::int64_t begin,
           std::int64_t end, Extended hitPoints, Probability pairMass) {
  const FloorOutcomes& base = hit.base;
  std::int64_t k = begin;
  Single d = k < end ? hit.damage(pair, k) : Single{0};
  while (k < end) {
    const std::int64_t q = halfCellOf(d, hitPoints);
    std::int64_t next = k + 1;
    Single dNext = next < end ? hit.damage(pair, next) : Single{0};
    if (next < end && halfCellOf(dNext, hitPoints) == q) {
      const Extended top = static_cast<Extended>(q + 1) * hitPoints / halfCells;
      next = firstIndex(
          next + 1, end,
          [&](std::int64_t i) { return halfCellOf(hit.damage(pair, i), hitPoints) != q; },
          guessFor(hit, pair, top));
      dNext = next < end ? hit.damage(pair, next) : Single{0};
    }
    const Probability mass = pairMass * (base.massBefore(next) - base.massBefore(k));
    one.half[static_cast<std::size_t>(q)] += static_cast<double>(mass);
    // The run's damages all lie in the half cell: its middle is within a
    // quarter cell of each, ample for the mean this is used for.
    one.moment += mass * (static_cast<Extended>(q) + 0.5L) * hitPoints / halfCells;
    k = next;
    d = dNext;
  }
}

OneHit oneHitOf(const ExactHit& hit, Extended hitPoints) {
  OneHit one;
  const FloorOutcomes& base = hit.base;
  for (const RollPair& pair : hit.pairs) {
    if (!monotone(pair)) {
      for (std::int64_t k = 0; k < base.count; ++k) {
        place(one, hit.damage(pair, k), hitPoints, pair.mass * base.mass(k));
      }
      continue;
    }
    const std::int64_t hurt = firstWhere(
        hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
    const std::int64_t kills = firstWhere(
        hit, pair, [&](Single d) { return static_cast<Extended>(d) >= hitPoints; },
        guessFor(hit, pair, hitPoints));
    one.zero += pair.mass * base.massBefore(hurt);
    one.kill += pair.mass * base.massFrom(kills);
    sweep(one, hit, pair, hurt, std::max(hurt, kills), hitPoints, pair.mass);
  }
  // The masses of the pairs add up to 1 only to within rounding.
  Probability total = one.zero + one.kill;
  for (double p : one.half) total += p;
  one.zero /= total;
  one.kill /= total;
  one.moment /= total;
  for (double& p : one.half) p = static_cast<double>(p / total);
  return one;
}

// The chance within n hits for n = 1 .. rounds on a grid of `cells` cells,
// where step[j] is the chance that one hit does j cells (j < cells) and
// `kill` the chance that it does the whole hit points or more. Summed from
// the mass that crosses the line at each hit rather than taken as 1 minus
// what survives, so it never falls from one hit to the next.
std::vector<double> withinOnGrid(const std::vector<double>& step, double kill, int rounds,
                                 double enough) {
  const std::size_t cells = step.size();
  std::vector<std::pair<std::size_t, double>> occurring;
  for (std::size_t j = 0; j < cells; ++j) {
    if (step[j] > 0) occurring.emplace_back(j, step[j]);
  }
  // atLeast[k]: the chance that one hit does k cells or more.
  std::vector<double> atLeast(cells + 1, 0);
  atLeast[cells] = kill;
  for (std::size_t k = cells; k-- > 0;) atLeast[k] = atLeast[k + 1] + step[k];
  std::vector<double> alive(cells, 0);
  std::vector<double> next(cells, 0);
  alive[0] = 1;
  std::size_t lowest = 0;  // alive is 0 outside [lowest, highest]
  std::size_t highest = 0;
  double killed = 0;
  std::vector<double> out;
  for (int n = 1; n <= rounds; ++n) {
    std::fill(next.begin(), next.end(), 0.0);
    std::size_t newLowest = cells;
    std::size_t newHighest = 0;
    for (std::size_t s = lowest; s <= highest && s < cells; ++s) {
      const double a = alive[s];
      if (a == 0) continue;
      killed += a * atLeast[cells - s];
      for (const auto& [j, p] : occurring) {
        if (s + j >= cells) break;
        next[s + j] += a * p;
        newLowest = std::min(newLowest, s + j);
        newHighest = std::max(newHighest, s + j);
      }
    }
    alive.swap(next);
    lowest = newLowest;
    highest = newHighest;
    out.push_back(std::clamp(killed, 0.0, 1.0));
    if (out.back() >= enough) break;
  }
  return out;
}

}  // namespace

double killWork(const ExactHit& hit, double hitPoints) {
  // Per monotone pair: the values below the hit points one by one, or about
  // three evaluations per half cell they cover, whichever is fewer, and the
  // two searches for where they start and end.
  double work = 0;
  for (const RollPair& pair : hit.pairs) {
    if (!monotone(pair)) {
      work += static_cast<double>(hit.base.count);
      continue;
    }
    const double below =
        static_cast<double>(guessFor(hit, pair, hitPoints) - guessFor(hit, pair, 0));
    work += std::min(std::max(below, 0.0) + 2, 3.0 * halfCells) + 4 * log2Count(hit.base);
  }
  return work;
}

KillChances killChances(const ExactHit& hit, double hitPoints, int maxHits, Probability enough) {
  KillChances out;
  const Extended hp = hitPoints;
  const OneHit one = oneHitOf(hit, hp);
  const Extremes x = extremesOf(hit);

  // The nearest cell of every half cell, and the cells below and above on
  // the grid of half as many cells (a hit of 0 stays 0 on every grid).
  std::vector<double> nearest(killCells, 0);
  std::vector<double> low(killCells / 2, 0);
  std::vector<double> high(killCells / 2, 0);
  double highKill = static_cast<double>(one.kill);
  nearest[0] = low[0] = high[0] = static_cast<double>(one.zero);
  for (std::int64_t q = 0; q < halfCells; ++q) {
    const double p = one.half[static_cast<std::size_t>(q)];
    if (p == 0) continue;
    nearest[static_cast<std::size_t>(std::min((q + 1) / 2, killCells - 1))] += p;
    low[static_cast<std::size_t>(q / 4)] += p;
    const std::int64_t above = q / 4 + 1;
    if (above >= killCells / 2) {
      highKill += p;
    } else {
      high[static_cast<std::size_t>(above)] += p;
    }
  }
  const double kill = static_cast<double>(one.kill);
  // From the first n whose n smallest hits are enough on, the chance is 1.
  int certain = maxHits;
  if (x.minimum > 0) {
    const Extended n = std::ceil(hp / static_cast<Extended>(x.minimum));
    if (n < static_cast<Extended>(maxHits)) {
      certain = std::max(1, static_cast<int>(n) - 1);
      while (static_cast<Extended>(certain) * static_cast<Extended>(x.minimum) < hp) ++certain;
    }
  }
  const std::vector<double> mid =
      withinOnGrid(nearest, kill, std::min(maxHits, certain), static_cast<double>(enough));
  const int rounds = static_cast<int>(mid.size());
  std::vector<double> lower = withinOnGrid(low, kill, rounds, 2);
  std::vector<double> upper = withinOnGrid(high, highKill, rounds, 2);

  // Where the extremes settle it, the chance is exact.
  for (int n = 1; n <= rounds; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    Probability p = mid[i];
    if (static_cast<Extended>(n) * static_cast<Extended>(x.maximum) < hp) {
      p = lower[i] = upper[i] = 0;
    } else if (static_cast<Extended>(n) * static_cast<Extended>(x.minimum) >= hp) {
      p = lower[i] = upper[i] = 1;
    }
    out.withinHits.push_back(p);
    out.accuracy = std::max<Probability>(out.accuracy, upper[i] - lower[i]);
  }
  // Expected hits: E(x) for x cells still to go, E = (1 + sum p_j E(x - j)) /
  // (1 - p_0), where a hit of x cells or more ends it.
  if (x.maximum == 0) return out;
  if (x.minimum == x.maximum) {
    // Every hit the same: the first n with n hits enough.
    long double n = std::max(1.0L, std::ceil(hp / static_cast<Extended>(x.maximum)) - 1);
    while (n * static_cast<Extended>(x.maximum) < hp) n += 1;
    out.expectedHits = n;
    return out;
  }
  const double stay = nearest[0];
  if (stay >= 1 - 1e-12) {
    // Every hit that does anything is below half a cell: the hit points
    // take so many hits that their number is the hit points over the mean.
    out.expectedHits = hp / one.moment;
    return out;
  }
  std::vector<std::pair<std::size_t, double>> occurring;
  for (std::size_t j = 1; j < nearest.size(); ++j) {
    if (nearest[j] > 0) occurring.emplace_back(j, nearest[j]);
  }
  std::vector<long double> expected(killCells + 1, 0);
  for (std::size_t c = 1; c <= static_cast<std::size_t>(killCells); ++c) {
    long double sum = 1;
    for (const auto& [j, p] : occurring) {
      if (j >= c) break;
      sum += p * expected[c - j];
    }
    expected[c] = sum / (1 - stay);
  }
  out.expectedHits = expected[killCells];
  return out;
}
