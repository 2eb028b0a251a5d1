#include "estimator/hit_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "estimator/exact_search.h"

using namespace exact_search;

namespace {

Extended ulpOf(Extended v) {
  const Single s = static_cast<Single>(std::fabs(v));
  return s == 0 ? 0 : std::ldexp(1.0L, std::ilogb(s) - 23);
}

// The damages of a roll pair in runs of neighbouring base values that share a
// cell: a run of one value costs one evaluation, a longer one a short search.
// The first and the last base value, whose chances differ from the others',
// are always runs of their own, so that along every other run the damages
// are evenly spaced with equal chances (to within the roundings of the
// stored values), and the middle of the run's ends is its mean.
struct Run {
  Single first = 0;
  Single last = 0;
  std::int64_t values = 1;
  Probability mass = 0;
  Extended slack = 0;  // how far any damage of the run may be off the even spacing
};

template <class CellOf, class Visit>
void walkRuns(const ExactHit& hit, const RollPair& pair, std::int64_t begin, std::int64_t end,
              const CellOf& cellOf, Extended width, Extended offset, Probability pairMass,
              const Visit& visit) {
  const FloorOutcomes& base = hit.base;
  const Extended slope = std::fabs(1 + static_cast<Extended>(pair.blowRoll) / 100);
  std::int64_t k = begin;
  while (k < end) {
    const Single d = hit.damage(pair, k);
    const std::int64_t c = cellOf(d);
    // Runs never cross the first or the last base value.
    const std::int64_t limit =
        k == 0 ? 1 : std::min(end, std::max<std::int64_t>(k + 1, base.count - 1));
    std::int64_t next = k + 1;
    if (next < limit && cellOf(hit.damage(pair, next)) == c) {
      const Extended edge = (static_cast<Extended>(rising(pair) ? c + 1 : c) - offset) * width;
      next = firstIndex(
          next + 1, limit, [&](std::int64_t i) { return cellOf(hit.damage(pair, i)) != c; },
          guessFor(hit, pair, edge));
    }
    Run run;
    run.first = d;
    run.values = next - k;
    run.last = run.values == 1 ? d : hit.damage(pair, next - 1);
    run.mass = pairMass * (base.massBefore(next) - base.massBefore(k));
    if (run.values > 1) {
      const Extended big = std::max(std::fabs(static_cast<Extended>(run.first)),
                                    std::fabs(static_cast<Extended>(run.last)));
      const Extended bases = std::max(std::fabs(static_cast<Extended>(hit.baseDamage(k))),
                                      std::fabs(static_cast<Extended>(hit.baseDamage(next - 1))));
      run.slack = 2 * ulpOf(big) + 2 * slope * ulpOf(bases);
    }
    visit(c, run);
    k = next;
  }
}

// Every damage of the hit once, by runs where the pair is monotone: `zero`
// and `kill` take the chances of 0 and of killAt or more, visit(c, run) the
// runs in between.
template <class CellOf, class Visit>
void walkHit(const ExactHit& hit, const CellGrid& grid, const CellOf& cellOf, Probability& zero,
             Probability& kill, const Visit& visit) {
  const FloorOutcomes& base = hit.base;
  const Extended killAt = grid.killAt;
  for (const RollPair& pair : hit.pairs) {
    if (!monotone(pair)) {
      for (std::int64_t k = 0; k < base.count; ++k) {
        const Single d = hit.damage(pair, k);
        const Probability mass = pair.mass * base.mass(k);
        if (d == 0) {
          zero += mass;
        } else if (static_cast<Extended>(d) >= killAt) {
          kill += mass;
        } else {
          visit(cellOf(d), Run{d, d, 1, mass, 0});
        }
      }
      continue;
    }
    const Span hurt = spanWhere(
        hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
    const Span kills = spanWhere(
        hit, pair, [&](Single d) { return static_cast<Extended>(d) >= killAt; },
        std::isfinite(killAt) ? guessFor(hit, pair, killAt) : base.count);
    zero += pair.mass * massOut(base, hurt);
    kill += pair.mass * massIn(base, kills);
    if (rising(pair)) {
      walkRuns(hit, pair, hurt.begin, std::max(hurt.begin, kills.begin), cellOf, grid.width,
               grid.offset, pair.mass, visit);
    } else {
      walkRuns(hit, pair, kills.end, std::max(kills.end, hurt.end), cellOf, grid.width, grid.offset,
               pair.mass, visit);
    }
  }
}

// The mean square of `values` evenly spaced numbers from a to b.
Extended spreadSquare(Extended a, Extended b, std::int64_t values) {
  const Extended n = static_cast<Extended>(values);
  const Extended mean = (a + b) / 2;
  return mean * mean + (b - a) * (b - a) * (n + 1) / (12 * (n - 1));
}

struct CellOf {
  Extended width;
  Extended offset;
  std::int64_t cells;
  std::int64_t operator()(Single d) const {
    const Extended q = std::floor(static_cast<Extended>(d) / width + offset);
    if (!(q > 0)) return 0;
    if (q >= static_cast<Extended>(cells)) return cells;  // past the last
    return static_cast<std::int64_t>(q);
  }
};

}  // namespace

HitCells hitCells(const ExactHit& hit, const CellGrid& grid) {
  HitCells out;
  const std::size_t cells = static_cast<std::size_t>(std::max<std::int64_t>(grid.cells, 1));
  out.mass.assign(cells, 0);
  out.moment.assign(cells, 0);
  const CellOf cellOf{grid.width, grid.offset, static_cast<std::int64_t>(cells)};
  Probability zero = 0;
  Probability kill = 0;
  Probability past = 0;
  Extended residualSum = 0;
  Extended slack = 0;
  Extended squareSum = 0;
  bool any = false;
  walkHit(hit, grid, cellOf, zero, kill, [&](std::int64_t c, const Run& run) {
    if (c >= static_cast<std::int64_t>(cells)) {
      past += run.mass;
      return;
    }
    const Extended point = static_cast<Extended>(c) * grid.width;
    const Extended a = static_cast<Extended>(run.first) - point;
    const Extended b = static_cast<Extended>(run.last) - point;
    const Extended low = std::min(a, b) - run.slack;
    const Extended high = std::max(a, b) + run.slack;
    out.residualLow = any ? std::min(out.residualLow, low) : low;
    out.residualHigh = any ? std::max(out.residualHigh, high) : high;
    any = true;
    const Extended mean = (a + b) / 2;
    residualSum += run.mass * mean;
    slack += run.mass * run.slack;
    // The farther end bounds every residual's square.
    const Extended far = std::max(std::fabs(low), std::fabs(high));
    squareSum += run.mass * (run.values > 2 ? spreadSquare(a, b, run.values) +
                                                  run.slack * (2 * far + run.slack)
                                            : far * far);
    out.mass[static_cast<std::size_t>(c)] += static_cast<double>(run.mass);
    out.moment[static_cast<std::size_t>(c)] += static_cast<double>(run.mass * mean);
  });
  // The chances of the pairs add up to 1 only to within rounding.
  Probability total = zero + kill + past;
  for (double p : out.mass) total += p;
  const Probability scale = total > 0 ? 1 / total : 1;
  out.zero = zero * scale;
  out.kill = (kill + past) * scale;
  for (double& p : out.mass) p = static_cast<double>(p * scale);
  for (double& m : out.moment) m = static_cast<double>(m * scale);
  out.mass[0] += static_cast<double>(out.zero);
  out.residualLow = std::min<Extended>(out.residualLow, 0);
  out.residualHigh = std::max<Extended>(out.residualHigh, 0);
  out.residualMean = residualSum * scale;
  out.residualSquare = squareSum * scale * (1 + 1e-15L);
  // The sums themselves round: a few units in the last place of 64 bits.
  out.meanSlack = slack * scale + 1e-17L * (std::fabs(out.residualMean) + grid.width);
  return out;
}

double hitCellsWork(const ExactHit& hit, const CellGrid& grid) {
  const Extremes x = extremesOf(hit);
  const double spanned =
      std::min(static_cast<double>(x.maximum), static_cast<double>(grid.killAt)) /
          static_cast<double>(grid.width) +
      2;
  double work = 0;
  for (const RollPair& pair : hit.pairs) {
    if (!monotone(pair)) {
      work += 4 * static_cast<double>(hit.base.count);
      continue;
    }
    // A run per cell or per value, whichever are fewer, each at about three
    // evaluations and the searches for where the hurt and the kills start.
    const double runs = std::min(static_cast<double>(hit.base.count), spanned);
    work += 3 * runs + 4 * log2Count(hit.base);
  }
  return work + static_cast<double>(grid.cells) / 8;
}

HitMoments hitMoments(const ExactHit& hit, std::int64_t cells) {
  HitMoments out;
  const Extremes x = extremesOf(hit);
  if (!(x.maximum > 0)) return out;
  CellGrid grid;
  grid.cells = std::max<std::int64_t>(cells, 1);
  grid.width = static_cast<Extended>(x.maximum) / static_cast<Extended>(grid.cells) * (1 + 1e-12L);
  grid.killAt = std::numeric_limits<Extended>::infinity();
  const CellOf cellOf{grid.width, 0, grid.cells};
  Probability zero = 0;
  Probability kill = 0;
  Extended sum = 0;
  Extended squares = 0;
  Extended slack = 0;
  Extended squareSlack = 0;
  std::vector<double> mass(static_cast<std::size_t>(grid.cells) + 1, 0);
  walkHit(hit, grid, cellOf, zero, kill, [&](std::int64_t c, const Run& run) {
    const Extended a = run.first;
    const Extended b = run.last;
    const Extended mean = (a + b) / 2;
    sum += run.mass * mean;
    squares += run.mass * (run.values > 1 ? spreadSquare(a, b, run.values) : mean * mean);
    slack += run.mass * run.slack;
    squareSlack += run.mass * run.slack * (2 * std::max(std::fabs(a), std::fabs(b)) + run.slack);
    mass[static_cast<std::size_t>(std::min(c, grid.cells))] += static_cast<double>(run.mass);
  });
  Probability total = zero + kill;
  for (double p : mass) total += p;
  out.mean = sum / total;
  out.meanSlack = slack / total + 1e-17L * out.mean;
  const Extended second = squares / total;
  out.variance = std::max<Extended>(0, second - out.mean * out.mean);
  out.varianceSlack = squareSlack / total + 2 * out.mean * out.meanSlack + 1e-16L * second;
  // Each cell's damages lie in [w c, w (c + 1)]: the farther end from the
  // mean bounds their distance from it.
  Extended cube = zero / total * out.mean * out.mean * out.mean;
  for (std::size_t c = 0; c < mass.size(); ++c) {
    if (mass[c] == 0) continue;
    const Extended low = static_cast<Extended>(c) * grid.width;
    const Extended far =
        std::max(std::fabs(low - out.mean), std::fabs(low + grid.width - out.mean)) + out.meanSlack;
    cube += mass[c] / total * far * far * far;
  }
  out.absoluteCube = cube;
  return out;
}

std::optional<Extended> damageLattice(const ExactHit& hit, Extended killAt, Extended tolerance) {
  // Tried on every damage below killAt; too many to try, no lattice.
  constexpr double maxTried = 4e5;
  if (static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count) > maxTried) {
    return std::nullopt;
  }
  std::vector<Extended> damages;
  Single smallest = 0;
  for (const RollPair& pair : hit.pairs) {
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      const Single d = hit.damage(pair, k);
      if (!(d > 0) || !(static_cast<Extended>(d) < killAt)) continue;
      if (damages.empty() || damages.back() != d) damages.push_back(d);
      if (smallest == 0 || d < smallest) smallest = d;
    }
  }
  if (damages.empty()) return std::nullopt;
  std::sort(damages.begin(), damages.end());
  damages.erase(std::unique(damages.begin(), damages.end()), damages.end());
  std::vector<Extended> steps;
  for (int q : {1, 2, 4, 5, 8, 10, 20, 25, 40, 50, 100, 125, 200, 250, 500, 1000}) {
    steps.push_back(1.0L / q);
  }
  for (int q : {1, 2, 3, 4, 5}) steps.push_back(static_cast<Extended>(smallest) / q);
  std::sort(steps.begin(), steps.end(), [](Extended a, Extended b) { return a > b; });
  for (Extended step : steps) {
    const bool fits = std::all_of(damages.begin(), damages.end(), [&](Extended d) {
      const Extended q = std::round(d / step);
      return std::fabs(d - q * step) <= tolerance;
    });
    if (fits) return step;
  }
  return std::nullopt;
}
