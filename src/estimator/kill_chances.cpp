#include "estimator/kill_chances.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// What one step of a grid round (one cell times one step of a hit) costs,
// in hit evaluations; measured with the kill benchmarks.
constexpr double gridCellPrice = 0.005;

// One hit's mass by half cell, with the hits that do nothing and the hits
// that kill outright apart.
struct OneHit {
  std::vector<double> half = std::vector<double>(halfCells, 0);
  Probability zero = 0;
  Probability kill = 0;
  std::vector<double> halfMoment = std::vector<double>(halfCells, 0);  // mass x damage
  Extended moment = 0;  // sum of mass x damage below the hit points
};

// Half cells per hit point. Worked in doubles: their rounding can move only
// a damage within about 1e-16 of a half cell's edge, far inside the grid's
// own approximation, and it spares the slow whole-number step of Extended.
struct HalfCells {
  double perPoint = 0;

  std::int64_t of(Single d) const {
    const double q = static_cast<double>(d) * perPoint;
    if (!(q > 0)) return 0;
    if (q >= static_cast<double>(halfCells)) return halfCells - 1;
    return static_cast<std::int64_t>(q);
  }
};

void place(OneHit& one, Single d, Extended hitPoints, const HalfCells& cells, Probability mass) {
  if (d == 0) {
    one.zero += mass;
  } else if (static_cast<Extended>(d) >= hitPoints) {
    one.kill += mass;
  } else {
    const std::size_t q = static_cast<std::size_t>(cells.of(d));
    one.half[q] += static_cast<double>(mass);
    one.halfMoment[q] += static_cast<double>(mass * static_cast<Extended>(d));
    one.moment += mass * static_cast<Extended>(d);
  }
}

// A monotone pair's base values from `begin` to `end` (all of whose damages
// are above 0 and below the hit points), in runs of one half cell each: a
// run of one value costs one evaluation, a longer one a short search.
void sweep(OneHit& one, const ExactHit& hit, const RollPair& pair, std::int64_t begin,
           std::int64_t end, Extended hitPoints, const HalfCells& cells, Probability pairMass) {
  const FloorOutcomes& base = hit.base;
  std::int64_t k = begin;
  Single d = k < end ? hit.damage(pair, k) : Single{0};
  Probability before = base.massBefore(k);
  while (k < end) {
    const std::int64_t q = cells.of(d);
    std::int64_t next = k + 1;
    Single dNext = next < end ? hit.damage(pair, next) : Single{0};
    Single dLast = d;
    if (next < end && cells.of(dNext) == q) {
      // The run ends where the damage leaves the half cell: past its top
      // where the damage rises, below its bottom where it falls.
      const Extended top = static_cast<Extended>(rising(pair) ? q + 1 : q) * hitPoints / halfCells;
      next = firstIndex(
          next + 1, end, [&](std::int64_t i) { return cells.of(hit.damage(pair, i)) != q; },
          guessFor(hit, pair, top));
      dNext = next < end ? hit.damage(pair, next) : Single{0};
      dLast = hit.damage(pair, next - 1);
    }
    const Probability upTo = base.massBefore(next);
    const Probability mass = pairMass * (upTo - before);
    one.half[static_cast<std::size_t>(q)] += static_cast<double>(mass);
    // The damage follows a straight line along the run, so the middle of its
    // ends is its mean (to within the uneven masses at the ends of the base
    // range): the mean counts even hits far below a cell at their worth.
    const Extended moment = mass * ((static_cast<Extended>(d) + static_cast<Extended>(dLast)) / 2);
    one.halfMoment[static_cast<std::size_t>(q)] += static_cast<double>(moment);
    one.moment += moment;
    k = next;
    d = dNext;
    before = upTo;
  }
}

OneHit oneHitOf(const ExactHit& hit, Extended hitPoints) {
  OneHit one;
  const FloorOutcomes& base = hit.base;
  const HalfCells cells{static_cast<double>(halfCells / hitPoints)};
  for (const RollPair& pair : hit.pairs) {
    if (!monotone(pair)) {
      for (std::int64_t k = 0; k < base.count; ++k) {
        place(one, hit.damage(pair, k), hitPoints, cells, pair.mass * base.mass(k));
      }
      continue;
    }
    const Span hurt = spanWhere(
        hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
    const Span kills = spanWhere(
        hit, pair, [&](Single d) { return static_cast<Extended>(d) >= hitPoints; },
        guessFor(hit, pair, hitPoints));
    one.zero += pair.mass * massOut(base, hurt);
    one.kill += pair.mass * massIn(base, kills);
    // The values that hurt without killing: after the kills end where the
    // damage falls with the base, before they begin where it rises.
    if (rising(pair)) {
      sweep(one, hit, pair, hurt.begin, std::max(hurt.begin, kills.begin), hitPoints, cells,
            pair.mass);
    } else {
      sweep(one, hit, pair, kills.end, std::max(kills.end, hurt.end), hitPoints, cells, pair.mass);
    }
  }
  // The masses of the pairs add up to 1 only to within rounding.
  Probability total = one.zero + one.kill;
  for (double p : one.half) total += p;
  one.zero /= total;
  one.kill /= total;
  one.moment /= total;
  for (double& m : one.halfMoment) m = static_cast<double>(m / total);
  for (double& p : one.half) p = static_cast<double>(p / total);
  return one;
}

// Two doubles side by side: element by element the same rounding as one at
// a time (no fused multiply-add on this target), at twice the pace.
using DoublePair = double __attribute__((vector_size(16)));

DoublePair loadPair(const double* from) {
  DoublePair v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

// out[j] += a * in[j] for j in [0, n).
void addScaled(double* out, const double* in, double a, std::size_t n) {
  const DoublePair scale = {a, a};
  std::size_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const DoublePair first = loadPair(out + j) + scale * loadPair(in + j);
    const DoublePair second = loadPair(out + j + 2) + scale * loadPair(in + j + 2);
    std::memcpy(out + j, &first, sizeof first);
    std::memcpy(out + j + 2, &second, sizeof second);
  }
  for (; j < n; ++j) out[j] += a * in[j];
}

// The sum of a[j] * b[j] for j in [0, n), in four running sums.
double dot(const double* a, const double* b, std::size_t n) {
  DoublePair first = {0, 0};
  DoublePair second = {0, 0};
  std::size_t j = 0;
  for (; j + 4 <= n; j += 4) {
    first += loadPair(a + j) * loadPair(b + j);
    second += loadPair(a + j + 2) * loadPair(b + j + 2);
  }
  double sum = (first[0] + second[0]) + (first[1] + second[1]);
  for (; j < n; ++j) sum += a[j] * b[j];
  return sum;
}

// The cells where a one-hit step has mass: [first, last], empty when first
// is past last.
struct Occupied {
  std::size_t first = 0;
  std::size_t last = 0;
  bool empty() const { return first > last; }
};

Occupied occupied(const std::vector<double>& step, std::size_t from) {
  Occupied o{step.size(), 0};
  for (std::size_t j = from; j < step.size(); ++j) {
    if (step[j] > 0) {
      o.first = std::min(o.first, j);
      o.last = j;
    }
  }
  if (o.first == step.size()) o = Occupied{1, 0};
  return o;
}

// The chance within n hits for n = 1 .. rounds on a grid of `cells` cells,
// where step[j] is the chance that one hit does j cells (j < cells) and
// `kill` the chance that it does the whole hit points or more. Summed from
// the mass that crosses the line at each hit rather than taken as 1 minus
// what survives, so it never falls from one hit to the next. Stops early
// once the chance reaches `enough`, but not before `minRounds`.
std::vector<double> withinOnGrid(const std::vector<double>& step, double kill, int rounds,
                                 double enough, int minRounds) {
  const std::size_t cells = step.size();
  const Occupied hits = occupied(step, 0);
  // atLeast[k]: the chance that one hit does k cells or more.
  std::vector<double> atLeast(cells + 1, 0);
  atLeast[cells] = kill;
  for (std::size_t k = cells; k-- > 0;) atLeast[k] = atLeast[k + 1] + step[k];
  std::vector<double> alive(cells, 0);
  std::vector<double> next(cells, 0);
  alive[0] = 1;
  std::size_t lowest = 0;  // alive is 0 outside [lowest, highest]
  std::size_t highest = 0;
  bool living = true;
  double killed = 0;
  std::vector<double> out;
  for (int n = 1; n <= rounds; ++n) {
    // The mass that crosses the line at this hit comes first: the last
    // round then needs no spreading.
    double remaining = 0;
    if (living) {
      for (std::size_t s = lowest; s <= highest; ++s) {
        killed += alive[s] * atLeast[cells - s];
        remaining += alive[s];
      }
    }
    out.push_back(std::clamp(killed, 0.0, 1.0));
    if (n == rounds || (n >= minRounds && out.back() >= enough)) break;
    // What is still alive can no longer move a chance by 1e-15: the rounds
    // left keep this one's chance (a table of a thousand hits then costs no
    // more than the hits that matter).
    if (remaining < 1e-15) living = false;
    if (!living) continue;
    std::fill(next.begin() + static_cast<std::ptrdiff_t>(lowest), next.end(), 0.0);
    if (!hits.empty()) {
      for (std::size_t s = lowest; s <= highest && s + hits.first < cells; ++s) {
        const double a = alive[s];
        if (a == 0) continue;
        const std::size_t last = std::min(hits.last, cells - 1 - s);
        addScaled(next.data() + s + hits.first, step.data() + hits.first, a, last - hits.first + 1);
      }
    }
    alive.swap(next);
    living = !hits.empty() && lowest + hits.first < cells;
    if (living) {
      lowest += hits.first;
      highest = std::min(highest + hits.last, cells - 1);
    }
  }
  return out;
}

// Grid work of `rounds` rounds for a one-hit step over `spread` cells of
// `cells`: each round spreads every living cell over the step.
double gridWork(double cells, double spread, int rounds) {
  double work = 0;
  for (int n = 1; n <= rounds; ++n) {
    work += std::min(cells, 1 + (n - 1) * spread) * std::min(spread, cells);
  }
  return work;
}

// The first n (from 1) with n x `each` >= `hitPoints`, or `limit` when that
// is beyond it (or `each` is 0).
int hitsOf(Single each, Extended hitPoints, int limit) {
  if (!(each > 0)) return limit;
  const Extended n = std::ceil(hitPoints / static_cast<Extended>(each));
  if (!(n < static_cast<Extended>(limit))) return limit;
  int hits = std::max(1, static_cast<int>(n) - 1);
  while (static_cast<Extended>(hits) * static_cast<Extended>(each) < hitPoints) ++hits;
  return std::min(hits, limit);
}

}  // namespace

double killWork(const ExactHit& hit, double hitPoints, int maxHits) {
  // Per monotone pair: the values below the hit points one by one, or about
  // three evaluations per half cell they cover, whichever is fewer, and the
  // two searches for where they start and end; each at about twice the price
  // of a search's evaluation, for the cells and masses it also works out. A
  // pair placed one value at a time costs about eight per value. (Measured
  // with the kill benchmarks and the slowest inputs found.)
  double work = 0;
  for (const RollPair& pair : hit.pairs) {
    if (!monotone(pair)) {
      work += 8 * static_cast<double>(hit.base.count);
      continue;
    }
    const double below =
        std::fabs(static_cast<double>(guessFor(hit, pair, hitPoints) - guessFor(hit, pair, 0)));
    work += 2 * (std::min(std::max(below, 0.0) + 2, 3.0 * halfCells) + 4 * log2Count(hit.base));
  }
  // The grids, at their measured price per cell and step; the spread of one
  // hit is taken as the whole grid, the dearest case.
  const Extremes x = extremesOf(hit);
  const double spread =
      x.maximum > 0
          ? std::min<double>(killCells, killCells * static_cast<double>(x.maximum) / hitPoints + 1)
          : 1;
  const double cells = killCells;
  const double grids = 1.5 * gridWork(cells, spread, maxHits) + cells * spread;
  return work + grids * gridCellPrice;
}

KillChances killChances(const ExactHit& hit, double hitPoints, int maxHits, Probability enough) {
  KillOptions options;
  options.maxHits = maxHits;
  options.enough = enough;
  return killChances(hit, hitPoints, options);
}

KillChances killChances(const ExactHit& hit, double hitPoints, const KillOptions& options) {
  KillChances out;
  const int maxHits = std::max(1, options.maxHits);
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
  // Before the first n whose n largest hits are enough the chance is 0, so
  // the table goes on at least that far; from the first n whose n smallest
  // hits are enough on, it is 1.
  const int possible = hitsOf(x.maximum, hp, maxHits);
  const int certain = hitsOf(x.minimum, hp, maxHits);
  const std::vector<double> mid =
      withinOnGrid(nearest, kill, certain, static_cast<double>(options.enough), possible);
  const int rounds = static_cast<int>(mid.size());
  std::vector<double> lower;
  std::vector<double> upper;
  if (options.bounds) {
    lower = withinOnGrid(low, kill, rounds, 2, rounds);
    upper = withinOnGrid(high, highKill, rounds, 2, rounds);
  }

  // Where the extremes settle it, the chance is exact.
  for (int n = 1; n <= rounds; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    Probability p = mid[i];
    bool settled = true;
    if (static_cast<Extended>(n) * static_cast<Extended>(x.maximum) < hp) {
      p = 0;
    } else if (static_cast<Extended>(n) * static_cast<Extended>(x.minimum) >= hp) {
      p = 1;
    } else {
      settled = false;
    }
    out.withinHits.push_back(p);
    if (options.bounds && !settled) {
      out.accuracy = std::max<Probability>(out.accuracy, upper[i] - lower[i]);
    }
  }
  if (!options.expected) return out;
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
  // For the expected number of hits each half cell's mass is shared between
  // the two cells around its mean, so that the mean of a hit is kept: hits
  // far below a cell then still count at their worth.
  const std::size_t cells = static_cast<std::size_t>(killCells);
  std::vector<double> shared(cells, 0);
  shared[0] = static_cast<double>(one.zero);
  const double cellsPerPoint = static_cast<double>(killCells / hp);
  for (std::size_t q = 0; q < static_cast<std::size_t>(halfCells); ++q) {
    const double p = one.half[q];
    if (p == 0) continue;
    const double at =
        std::clamp(one.halfMoment[q] / p * cellsPerPoint, 0.0, static_cast<double>(killCells));
    const std::size_t below = std::min(static_cast<std::size_t>(at), cells - 1);
    const double up = at - static_cast<double>(below);
    shared[below] += p * (1 - up);
    if (below + 1 < cells) shared[below + 1] += p * up;  // else it kills
  }
  const double still = shared[0];
  if (still >= 1 - 1e-12) {
    // Nearly every hit does nothing: the hit points take so many hits that
    // their number is the hit points over the mean.
    out.expectedHits = hp / one.moment;
    return out;
  }
  const Occupied steps = occupied(shared, 1);
  // Kept from the far end, reversed[killCells - c] = E(c), so that every
  // sum runs forward through both arrays.
  std::vector<double> reversed(cells + 1, 0);
  for (std::size_t c = 1; c <= cells; ++c) {
    double sum = 1;
    if (!steps.empty() && steps.first < c) {
      const std::size_t last = std::min(steps.last, c - 1);
      sum += dot(shared.data() + steps.first, reversed.data() + (cells - c + steps.first),
                 last - steps.first + 1);
    }
    reversed[cells - c] = sum / (1 - still);
  }
  out.expectedHits = reversed[0];
  return out;
}

std::optional<int> hitsReaching(const KillChances& chances, Probability target) {
  for (std::size_t n = 1; n <= chances.withinHits.size(); ++n) {
    if (chances.withinHits[n - 1] >= target) return static_cast<int>(n);
  }
  return std::nullopt;
}

Probability killWithin(const ExactHit& hit, double hitPoints, int hits) {
  KillOptions options;
  options.maxHits = std::max(1, hits);
  options.enough = 2;  // never stop early
  options.bounds = false;
  options.expected = false;
  const KillChances k = killChances(hit, hitPoints, options);
  // A table shorter than asked ended where the chance became certain.
  return k.withinHits.empty() ? 0 : k.withinHits.back();
}
