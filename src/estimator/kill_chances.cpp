#include "estimator/kill_chances.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "estimator/chance_convolution.h"
#include "estimator/exact_search.h"
#include "estimator/hit_cells.h"
#include "estimator/hit_frequencies.h"

using namespace exact_search;

namespace {

// The chance, each side, that the residuals of n hits stray past their
// Bernstein margin: far below the accuracy goal, and part of every bound
// that uses the margin.
constexpr long double strayChance = 2e-6L;
// Cells of the moments of one hit (for the normal law and the plans).
constexpr std::int64_t momentCells = 4096;
// Below this many cells the hit points are too coarse a grid to be worth
// counting: the normal law is then the better answer.
constexpr std::int64_t fewestCells = 16;

const HitCount never = std::numeric_limits<HitCount>::infinity();

// The first n (from 1) with n x each >= hitPoints; infinite when each is 0.
HitCount hitsOf(Single each, Extended hitPoints) {
  if (!(each > 0)) return never;
  HitCount n = std::max(1.0L, std::ceil(hitPoints / static_cast<Extended>(each)));
  // Below 2^62 the products are exact enough to settle the last step.
  if (n < 0x1p62L) {
    while (n > 1 && (n - 1) * static_cast<Extended>(each) >= hitPoints) n -= 1;
    while (n * static_cast<Extended>(each) < hitPoints) n += 1;
  }
  return n;
}

// Phi(-z): the chance that a standard normal value is above z.
long double normalAbove(long double z) { return std::erfc(z / std::sqrt(2.0L)) / 2; }

// Bernstein: with independent residuals of variance at most `variance`,
// each at most `reach` from their mean, the sum of n strays more than
// margin(n) above (or below) n times the mean with a chance of at most
// strayChance: exp(-t^2 / (2 (n variance + reach t / 3))) for t = margin(n).
struct Margin {
  long double variance = 0;
  long double reach = 0;
  long double of(long double n) const {
    const long double l = std::log(1 / strayChance);
    const long double linear = reach * l / 3;
    return linear + std::sqrt(linear * linear + 2 * n * variance * l);
  }
};

}  // namespace

struct HitsToKill::State {
  KillMethod method = KillMethod::settled;
  Extended hp = 0;
  HitCount possible = never;
  std::optional<HitCount> certain;
  std::optional<long double> expected;

  // Cells and lattice.
  Extended width = 1;
  std::int64_t length = 1;
  std::int64_t nCap = 1;
  Extended residualLow = 0;
  Extended residualHigh = 0;
  Extended residualMean = 0;
  Extended meanSlack = 0;
  Margin margin;
  std::unique_ptr<ChanceConvolution> convolution;
  mutable std::vector<ChanceConvolution::Factor> powers;  // [j]: 2^j hits

  // Normal law.
  HitMoments moments;

  // Window: the mean of one hit in lattice steps, the margin of n hits'
  // steps about n times it, and the hit's spectrum the sums are read from,
  // for `fewest` hits or more.
  long double stepMean = 0;
  Margin stepMargin;
  std::optional<HitSpectrum> spectrum;
  long double fewest = 1;
  // What rounding the hit's chances to doubles may move a chance of one
  // hit's sum by (n times that for n hits).
  long double massRounding = 0;
  mutable std::map<HitCount, KillChance> circled;  // the chances worked out
  // The chances of walkedFrom, walkedFrom + 1, ... hits as the expected hits
  // summed them (at the thresholds of the typical number of hits): where a
  // search for a chance starts.
  std::vector<long double> walked;
  long double walkedFrom = 0;

  bool settles(HitCount n, KillChance& out) const {
    if (n < 1 || n < possible) {
      out = KillChance{0, 0, 0};
      return true;
    }
    if (certain && n >= *certain) {
      out = KillChance{1, 1, 1};
      return true;
    }
    return false;
  }

  const ChanceConvolution::Factor& power(std::size_t j) const {
    while (powers.size() <= j) {
      const ChanceConvolution::Factor& last = powers.back();
      powers.push_back(convolution->factor(convolution->product(last, last)));
    }
    return powers[j];
  }

  // The chances of K_n, the cells of n hits, below the last kept cell.
  ChanceSequence aliveAfter(std::int64_t n) const {
    std::optional<ChanceConvolution::Factor> acc;
    for (std::size_t j = 0; (std::int64_t{1} << j) <= n; ++j) {
      if (((n >> j) & 1) == 0) continue;
      if (!acc) {
        acc = power(j);
      } else {
        acc = convolution->factor(convolution->product(*acc, power(j)));
      }
    }
    return acc->sequence;
  }

  // The smallest k with k x width >= x, within [0, length].
  std::int64_t cellsReaching(Extended x) const {
    if (!(x > 0)) return 0;
    const Extended k = std::ceil(x / width);
    if (!(k < static_cast<Extended>(length))) return length;
    std::int64_t c = static_cast<std::int64_t>(k);
    while (c > 0 && static_cast<Extended>(c - 1) * width >= x) --c;
    while (c < length && static_cast<Extended>(c) * width < x) ++c;
    return c;
  }

  // The bounds of the residuals' sum over n hits: for sure, and with a
  // chance of strayChance against each side.
  struct Sum {
    Extended low = 0;
    Extended high = 0;
    Extended likelyLow = 0;
    Extended likelyHigh = 0;
  };
  Sum residualSum(std::int64_t n) const {
    const Extended count = static_cast<Extended>(n);
    Sum s;
    // For sure: n times the range; where residuals can be below 0 (a lattice
    // point above its damage), as if the largest count of hits had them, so
    // that the bound never rises as n falls.
    s.low = residualLow >= 0 ? count * residualLow
                             : static_cast<Extended>(std::max(n, nCap)) * residualLow;
    s.high = count * std::max<Extended>(residualHigh, 0);
    const Extended spread = margin.of(count);
    s.likelyLow = count * (residualMean - meanSlack) - spread;
    s.likelyHigh = count * (residualMean + meanSlack) + spread;
    return s;
  }

  // The cells n hits reach for sure, and the fewest with which they may:
  // the hits kill when width x K_n + (their residuals) >= hp. A little is
  // taken off each side for the roundings of these products; the margins
  // that hold only likely are taken where they move the cell.
  struct Reach {
    std::int64_t surely = 0;
    std::int64_t maybe = 0;
    bool surelyStrays = false;
    bool maybeStrays = false;
  };
  Reach reachOf(std::int64_t n) const {
    const Sum sum = residualSum(n);
    const Extended tight = 1 + 0x1p-60L;
    Reach r;
    r.surely = cellsReaching((hp - sum.low) * tight);
    r.maybe = cellsReaching((hp - sum.high) / tight);
    if (sum.likelyLow > sum.low) {
      const std::int64_t likely = cellsReaching((hp - sum.likelyLow) * tight);
      if (likely < r.surely) {
        r.surely = likely;
        r.surelyStrays = true;
      }
    }
    if (sum.likelyHigh < sum.high) {
      const std::int64_t likely = cellsReaching((hp - sum.likelyHigh) / tight);
      if (likely > r.maybe) {
        r.maybe = likely;
        r.maybeStrays = true;
      }
    }
    return r;
  }

  // What the chances of K_n say about n hits, from below(t), the chance
  // of K_n below t cells, and the error of those chances.
  template <class Below>
  KillChance chanceGiven(std::int64_t n, const Below& below, long double error) const {
    KillChance out;
    if (settles(static_cast<HitCount>(n), out)) return out;
    const Reach reach = reachOf(n);
    const long double surely = below(reach.surely);
    const long double maybe = reach.maybe >= reach.surely ? surely : below(reach.maybe);
    out.low = 1 - surely - error - (reach.surelyStrays ? strayChance : 0);
    out.high = 1 - maybe + error + (reach.maybeStrays ? strayChance : 0);
    // The figure: the middle of the two thresholds' chances.
    const long double middle = 1 - (surely + maybe) / 2;
    if (reach.surely >= length && residualLow < 0 && n > nCap) {
      // Past the cells kept: the chance is at least that of fewer hits.
      out.low = chanceFrom(aliveAfter(nCap), nCap).low;
    }
    out.low = std::clamp<long double>(out.low, 0, 1);
    out.high = std::clamp<long double>(out.high, out.low, 1);
    out.chance = std::clamp(middle, out.low, out.high);
    return out;
  }

  KillChance chanceFrom(const ChanceSequence& alive, std::int64_t n) const {
    const std::int64_t kept = static_cast<std::int64_t>(alive.terms.size());
    return chanceGiven(
        n,
        [&](std::int64_t t) {
          long double sum = 0;
          for (std::int64_t k = 0; k < std::min(t, kept); ++k) {
            sum += alive.terms[static_cast<std::size_t>(k)];
          }
          return sum;
        },
        alive.error);
  }

  // The same for the hits of two sequences together, without working out
  // their product: the chance of a + b below t is the sum over a's cells of
  // a's chance times b's chance below what is left, O(t) where the product
  // is a transform (a search tries many sums and keeps few).
  KillChance chanceOfBoth(const ChanceSequence& a, const ChanceSequence& b, std::int64_t n) const {
    std::vector<long double> before(b.terms.size() + 1, 0);  // b below k cells
    for (std::size_t k = 0; k < b.terms.size(); ++k) before[k + 1] = before[k] + b.terms[k];
    const std::int64_t kept = static_cast<std::int64_t>(std::min(a.terms.size(), b.terms.size()));
    return chanceGiven(
        n,
        [&](std::int64_t t) {
          long double sum = 0;
          for (std::int64_t i = 0; i < std::min(t, kept); ++i) {
            sum += a.terms[static_cast<std::size_t>(i)] * before[static_cast<std::size_t>(t - i)];
          }
          return sum;
        },
        a.error + b.error);
  }

  KillChance normalChance(HitCount n) const {
    KillChance out;
    if (settles(n, out)) return out;
    const HitMoments& m = moments;
    const long double sdLow = std::sqrt(std::max<long double>(m.variance - m.varianceSlack, 0));
    const long double sdHigh = std::sqrt(m.variance + m.varianceSlack);
    const long double root = std::sqrt(n);
    // The standardised distance of the hit points from n hits' mean, at
    // its extremes over the moments' slack.
    long double zLow = std::numeric_limits<long double>::infinity();
    long double zHigh = -zLow;
    for (long double mean : {m.mean - m.meanSlack, m.mean + m.meanSlack}) {
      for (long double sd : {sdLow, sdHigh}) {
        if (!(sd > 0)) continue;
        const long double z = (hp - n * mean) / (sd * root);
        zLow = std::min(zLow, z);
        zHigh = std::max(zHigh, z);
      }
    }
    // Berry-Esseen with Shevtsova's constants (2011), the better of the two.
    const long double ratio = m.absoluteCube / (sdLow * sdLow * sdLow);
    const long double bound = std::min(0.4748L * ratio, 0.33554L * (ratio + 0.415L)) / root;
    out.low = std::clamp<long double>(normalAbove(zHigh) - bound, 0, 1);
    out.high = std::clamp<long double>(normalAbove(zLow) + bound, out.low, 1);
    // The figure: the normal law itself, at the moments' own values.
    const long double sd = std::sqrt(m.variance);
    const long double z = (hp - n * m.mean) / (sd * root);
    out.chance = std::clamp(normalAbove(z), out.low, out.high);
    return out;
  }

  // The lattice steps of n hits lie, but for a chance of strayChance each
  // side, within their margin of n times one hit's mean: on a circle of
  // steps from there, each sum is the only one that lands where it does but
  // for those outside, which bound how far a run of the circle's chances
  // can be off; the run's chance is read from the hit's spectrum.
  KillChance windowChance(HitCount n) const {
    KillChance out;
    if (settles(n, out)) return out;
    const std::int64_t count = static_cast<std::int64_t>(n);
    const Reach reach = reachOf(count);
    // The mean is a sum of the chances' products, good to far better than
    // a millionth of a step per hit.
    const long double spread = stepMargin.of(n) + 1e-6L * n + 1;
    const long double centre = n * stepMean;
    const std::int64_t lowest = std::min(reach.surely, reach.maybe);
    const std::int64_t highest = std::max(reach.surely, reach.maybe);
    if (static_cast<long double>(highest) <= centre - spread) {
      return chanceGiven(
          count, [](std::int64_t) { return 0.0L; }, strayChance);
    }
    if (static_cast<long double>(lowest) >= centre + spread) {
      return chanceGiven(
          count, [](std::int64_t) { return 1.0L; }, strayChance);
    }
    const std::int64_t size = spectrum->circle();
    const std::int64_t start = static_cast<std::int64_t>(std::floor(centre)) - (size - 1) / 2;
    if (n < fewest || static_cast<long double>(start) > centre - spread ||
        static_cast<long double>(start + size) < centre + spread) {
      return normalChance(n);
    }
    if (const auto known = circled.find(n); known != circled.end()) return known->second;
    std::map<std::int64_t, HitSpectrum::Chance> runs;
    long double error = 0;
    for (std::int64_t t : {lowest, highest}) {
      if (runs.count(t) != 0) continue;
      const HitSpectrum::Chance c =
          spectrum->run(n, start, std::clamp<std::int64_t>(t - start, 0, size));
      runs[t] = c;
      error = std::max(error, c.error);
    }
    return circled[n] = chanceGiven(
               count,
               [&](std::int64_t t) {
                 const auto c = runs.find(t);
                 return c == runs.end() ? 0.5L : std::clamp<long double>(c->second.chance, 0, 1);
               },
               strayChance + error + n * massRounding);
  }

  KillChance within(HitCount n) const {
    KillChance out;
    if (settles(n, out)) return out;
    if (method == KillMethod::normal) return normalChance(n);
    if (method == KillMethod::window) return windowChance(n);
    const std::int64_t count = static_cast<std::int64_t>(n);
    // The highest power apart: its product with the rest need not be made.
    const std::size_t top =
        static_cast<std::size_t>(std::bit_width(static_cast<std::uint64_t>(count)) - 1);
    const std::int64_t rest = count - (std::int64_t{1} << top);
    if (rest == 0) return chanceFrom(power(top).sequence, count);
    return chanceOfBoth(aliveAfter(rest), power(top).sequence, count);
  }
};

namespace {

using State = HitsToKill::State;

struct Plan {
  KillMethod method = KillMethod::settled;
  CellGrid grid;
  std::int64_t nCap = 1;
  Extended tolerance = 0;
  std::optional<Extended> step;  // the damages' lattice, if they lie on one
  double work = 0;
};

double productsFor(std::int64_t nCap) {
  // The powers, the three chances' searches (which make a product only for
  // the steps they keep, about half), twenty rows and the expected number
  // of hits (measured with the kill benchmarks).
  const double bits = std::log2(static_cast<double>(std::max<std::int64_t>(nCap, 2))) + 1;
  return 2.5 * bits + 16;
}

double cellsWork(const ExactHit& hit, const CellGrid& grid, std::int64_t nCap) {
  return hitCellsWork(hit, grid) +
         productsFor(nCap) * ChanceConvolution::productWork(static_cast<std::size_t>(grid.cells));
}

// The memory of the cells' powers (one for each bit of the hits), a few
// working sequences and a product in progress.
double cellsMemory(std::int64_t cells, std::int64_t nCap) {
  const double copies = std::log2(static_cast<double>(std::max<std::int64_t>(nCap, 2))) + 5;
  return static_cast<double>(cells) * 8 * copies +
         ChanceConvolution::productMemory(static_cast<std::size_t>(cells));
}

// The smallest n with P(n hits fall short) <= 1e-12 by Hoeffding's
// inequality: n mean - hp >= largest x sqrt(n ln(1e12) / 2).
std::int64_t hitsSurelyEnough(Extended mean, Single largest, Extended hp) {
  const Extended a = static_cast<Extended>(largest) * std::sqrt(std::log(1e12L) / 2);
  const Extended root = (a + std::sqrt(a * a + 4 * mean * hp)) / (2 * mean);
  const Extended n = root * root;
  if (!(n < 0x1p61L)) return std::numeric_limits<std::int64_t>::max() / 4;
  return static_cast<std::int64_t>(std::ceil(n)) + 1;
}

// How far the chances on cells of this width are likely to be off, for the
// plan: the density of n hits' sum near the hit points times the margin of
// their residuals.
double cellsBoundGuess(const HitMoments& m, Extended hp, Extended width) {
  const double hits = std::max(1.0, static_cast<double>(hp / m.mean));
  const double sd = std::sqrt(static_cast<double>(m.variance)) + 1e-300;
  const double density = 0.4 / (sd * std::sqrt(hits));
  const Margin margin{static_cast<long double>(width * width / 12),
                      static_cast<long double>(width)};
  const double window =
      std::min(hits * static_cast<double>(width), 2 * static_cast<double>(margin.of(hits)));
  return density * window + 4 * static_cast<double>(strayChance);
}

double normalBoundGuess(const HitMoments& m, Extended hp) {
  const double hits = std::max(1.0, static_cast<double>(hp / m.mean));
  const double sd = std::sqrt(static_cast<double>(m.variance));
  if (!(sd > 0)) return 1;
  const double ratio = static_cast<double>(m.absoluteCube) / (sd * sd * sd);
  return std::min(0.4748 * ratio, 0.33554 * (ratio + 0.415)) / std::sqrt(hits);
}

// Cells for the plan: the fewest that reach the accuracy goal, or the most
// the allowance and the memory permit; a power of two less one, so that the
// transforms are no larger than they need be.
std::int64_t cellsFor(const ExactHit& hit, const HitMoments& m, Extended hp, std::int64_t nCap,
                      double allowance, double memory) {
  std::int64_t cells = 0;
  for (int k = 4; k <= 26; ++k) {
    const std::int64_t candidate = (std::int64_t{1} << k) - 1;
    CellGrid grid{hp / static_cast<Extended>(candidate - 1), 0, candidate, hp};
    if (cellsMemory(candidate, nCap) > memory || cellsWork(hit, grid, nCap) > allowance) break;
    cells = candidate;
    if (cellsBoundGuess(m, hp, grid.width) <= static_cast<double>(killAccuracyGoal)) break;
  }
  return cells;
}

Plan planOf(const ExactHit& hit, Extended hp, const HitMoments& m, double allowance, double memory,
            bool tryLattice = true) {
  Plan plan;
  const Extremes x = extremesOf(hit);
  if (x.maximum == 0 || static_cast<Extended>(x.minimum) >= hp || x.minimum == x.maximum) {
    return plan;  // settled
  }
  plan.nCap = hitsSurelyEnough(m.mean - m.meanSlack, x.maximum, hp);
  // Lattice points: every damage within a few units in the last place of a
  // multiple of the step, the Single's rounding of an exact lattice value.
  const Extended largest = x.maximum;
  plan.tolerance = std::ldexp(1.0L, std::ilogb(static_cast<Single>(largest)) - 21);
  const auto step = tryLattice ? damageLattice(hit, hp, plan.tolerance) : std::nullopt;
  plan.step = step;
  if (step) {
    const Margin margin{plan.tolerance * plan.tolerance, 2 * plan.tolerance};
    const Extended reach = static_cast<Extended>(plan.nCap) * plan.tolerance;
    const Extended extra = std::min(reach, margin.of(static_cast<long double>(plan.nCap)));
    CellGrid grid{*step, 0.5L, 0, hp};
    const Extended cells = std::ceil((hp + extra) / *step) + 2;
    if (cells < 0x1p40L && extra < *step / 4) {
      grid.cells = static_cast<std::int64_t>(cells);
      if (cellsMemory(grid.cells, plan.nCap) <= memory &&
          cellsWork(hit, grid, plan.nCap) <= allowance) {
        plan.method = KillMethod::lattice;
        plan.grid = grid;
        plan.work = cellsWork(hit, grid, plan.nCap);
        return plan;
      }
    }
  }
  const std::int64_t cells = cellsFor(hit, m, hp, plan.nCap, allowance, memory);
  const double normal = normalBoundGuess(m, hp);
  if (cells >= fewestCells) {
    CellGrid grid{hp / static_cast<Extended>(cells - 1), 0, cells, hp};
    if (cellsBoundGuess(m, hp, grid.width) <= normal) {
      plan.method = KillMethod::cells;
      plan.grid = grid;
      plan.work = cellsWork(hit, grid, plan.nCap);
      return plan;
    }
  }
  plan.method = KillMethod::normal;
  return plan;
}

// The lattice of a hit whose hit points are too many steps to count from 0:
// its steps on a circle about the hits' mean, read from its spectrum
// (KillMethod::window).
struct Window {
  HitCells cells;  // one step wide, each damage at its nearest lattice point
  Extended step = 1;
  long double mean = 0;
  long double variance = 0;  // of one hit's steps
  Margin margin;
  long double fewest = 1;  // the fewest hits whose chance is not 0 but for strayChance
  long double most = 1;    // the most whose chance is not 1 but for strayChance
  std::optional<HitSpectrum> spectrum;
};

// The span of steps n hits' sum lies in but for strayChance each side, with
// the mean's own slack.
long double spreadOf(long double n, const Margin& margin) { return margin.of(n) + 1e-6L * n + 1; }

// The most hits whose chance is not yet 1 but for strayChance: past them
// the margin of their steps lies above the hit points' `cells` steps.
long double mostHitsFor(long double cells, long double mean, const Margin& margin) {
  long double n = std::max<long double>(1, cells / mean);
  for (int i = 0; i < 64; ++i) n = std::ceil((cells + 2 + spreadOf(n, margin)) / mean);
  return n;
}

// The fewest hits whose chance is not 0 but for strayChance: below them
// the margin of their steps lies below the hit points' `cells` steps.
long double fewestHitsFor(long double cells, long double mean, const Margin& margin,
                          long double most) {
  long double low = 1;  // n hits below it may reach the cells
  if (low * mean + spreadOf(low, margin) >= cells) return 1;
  long double high = most;
  while (high - low > 1) {
    const long double mid = std::floor((low + high) / 2);
    (mid * mean + spreadOf(mid, margin) >= cells ? high : low) = mid;
  }
  return high;
}

// The circle for sums of up to `most` hits: odd, and two margins wide.
long double circleFor(long double most, const Margin& margin) {
  return 2 * std::ceil(spreadOf(most, margin)) + 3;
}

// The expected number of hits by the spectrum: a few products for each
// kept frequency and each number of hits between the fewest and the most.
constexpr double walkPrice = 8;

std::optional<Window> windowOf(const ExactHit& hit, Extended hp, const Plan& plan,
                               const HitMoments& m, double allowance, double memory,
                               double chances) {
  const Extremes x = extremesOf(hit);
  if (!(static_cast<Extended>(x.maximum) < hp) || !plan.step) return std::nullopt;
  const Extended step = *plan.step;
  const Extended top = std::ceil(static_cast<Extended>(x.maximum) / step) + 2;
  if (!(top < 0x1p26L)) return std::nullopt;
  const CellGrid grid{step, 0.5L, static_cast<std::int64_t>(top), hp};
  {
    // First from the moments, before the steps are counted: most hits that
    // cannot have a spectrum are told so here, at once.
    const long double mean = (m.mean + m.meanSlack) / step;
    const long double sd = std::sqrt(std::max<long double>(0, m.variance - m.varianceSlack)) / step;
    const Margin margin{sd * sd * 0.9L, 0};
    const long double most = mostHitsFor(hp / step, mean, margin);
    const double nonzero =
        std::min(static_cast<double>(top),
                 static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count));
    const std::size_t steps = static_cast<std::size_t>(top);
    const std::size_t terms = static_cast<std::size_t>(nonzero);
    if (!(most < 0x1p40L) || !(circleFor(most, margin) < 0x1p61L) ||
        HitSpectrum::memory(steps, terms, sd) > memory ||
        hitCellsWork(hit, grid) + HitSpectrum::work(steps, terms, sd) > allowance) {
      return std::nullopt;
    }
  }
  Window w;
  w.step = step;
  const double cellsWork = hitCellsWork(hit, grid);
  w.cells = hitCells(hit, grid);
  const HitCells& c = w.cells;
  if (c.kill > 0 || c.residualHigh > plan.tolerance || c.residualLow < -plan.tolerance) {
    return std::nullopt;
  }
  long double sum = 0;
  long double squares = 0;
  for (std::size_t k = 0; k < c.mass.size(); ++k) {
    const long double v = static_cast<long double>(k);
    sum += c.mass[k] * v;
    squares += c.mass[k] * v * v;
  }
  w.mean = sum;
  w.variance = std::max<long double>(0, squares - sum * sum);
  w.margin.variance = std::max<long double>(0, squares - sum * sum) * (1 + 1e-9L) + 1e-9L;
  w.margin.reach = std::max<long double>(sum, top - sum) + 1;
  w.most = mostHitsFor(hp / step, sum, w.margin);
  if (!(w.most < 0x1p40L)) return std::nullopt;
  const Extended reach = std::max(c.residualHigh, -c.residualLow);
  // Below the hit points' steps less the residuals' reach.
  w.fewest = fewestHitsFor((hp - w.most * reach) / step - 1, sum, w.margin, w.most);
  // What the residuals of those hits leave unknown (their sum's likely
  // span about n times their mean, or their whole range) must be within a
  // step, or within so few steps of the sum's spread that the chance of
  // landing among them is a small part of the accuracy goal (the sum's
  // density is at most about 0.4 over its standard deviation); else the
  // chances spread over many.
  const Margin residuals{c.residualSquare, 2 * reach};
  const long double drift = std::min<long double>(
      w.most * (c.residualHigh - c.residualLow), 2 * (residuals.of(w.most) + w.most * c.meanSlack));
  const long double deviation = std::sqrt(w.margin.variance * w.fewest) * step;
  if (!(drift < std::max<long double>(step / 2, 0.1L * killAccuracyGoal * deviation))) {
    return std::nullopt;
  }
  // For a few hits the spectrum must be proved small nearly everywhere,
  // which costs more than counting from 0 where that is possible.
  constexpr long double fewHits = 24;
  if (plan.method == KillMethod::lattice && w.fewest < fewHits) return std::nullopt;
  const long double circle = circleFor(w.most, w.margin);
  if (!(circle < 0x1p61L)) return std::nullopt;
  // Each frequency kept costs a few sines per chance asked.
  const double perKept = 24 * chances;
  w.spectrum = HitSpectrum::of(c.mass, static_cast<std::int64_t>(circle), w.fewest,
                               allowance - cellsWork, perKept);
  if (!w.spectrum) return std::nullopt;
  return w;
}

// The mean number of times the cells of the hits pass through each cell,
// the renewal sum of the powers of one hit: the power series
// 1 / (1 - cells) up to the last cell, worked by doubling its length, each
// new half from the one before by two products of chances, none below 0
// (u = 1 + cells x u). With `share`, each cell's chance is first shared
// between it and the next so that the mean of a hit is kept.
std::vector<double> renewalSeries(const HitCells& cells, Extended width, bool share) {
  const std::size_t length = cells.mass.size();
  std::vector<double> step(length + 1, 0);
  for (std::size_t c = 0; c < length; ++c) {
    const double p = cells.mass[c];
    if (p == 0) continue;
    const double up =
        share ? std::clamp(cells.moment[c] / p / static_cast<double>(width), 0.0, 1.0) : 0.0;
    step[c] += p * (1 - up);
    step[c + 1] += p * up;
  }
  step.resize(length);
  std::vector<double> u = {1 / (1 - step[0])};
  while (u.size() < length) {
    const std::size_t m = u.size();
    const std::size_t size = std::min(2 * m, length);
    const ChanceConvolution whole(size);
    const ChanceSequence carried = whole.product(
        whole.factor(ChanceSequence{
            std::vector<double>(step.begin(), step.begin() + static_cast<std::ptrdiff_t>(size)),
            0}),
        whole.factor(ChanceSequence{u, 0}));
    // (cells x u)[m + k] is what the new terms carry, spread by u.
    const ChanceConvolution half(size - m);
    const ChanceSequence next = half.product(
        half.factor(ChanceSequence{
            std::vector<double>(carried.terms.begin() + static_cast<std::ptrdiff_t>(m),
                                carried.terms.end()),
            0}),
        half.factor(ChanceSequence{
            std::vector<double>(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(size - m)), 0}));
    u.insert(u.end(), next.terms.begin(), next.terms.end());
  }
  return u;
}

// The sum of the series' terms below `at` cells, the last one in part.
long double seriesBelow(const std::vector<double>& u, Extended at) {
  at = std::clamp<Extended>(at, 0, static_cast<Extended>(u.size() - 1));
  const std::size_t whole = static_cast<std::size_t>(at);
  long double sum = 0;
  for (std::size_t k = 0; k < whole; ++k) sum += u[k];
  return sum + (at - static_cast<Extended>(whole)) * u[whole];
}

// Renewal theory: the hits' sum overshoots the hit points by about
// E(d^2) / (2 E(d)); within Wald's bounds.
long double renewalGuess(const HitMoments& m, Extended hp, long double fewest, long double most) {
  return std::clamp(hp / m.mean + (m.variance + m.mean * m.mean) / (2 * m.mean * m.mean), fewest,
                    most);
}

// The same on a lattice: with every damage a multiple of `span` steps, the
// hits are still alive while their sum is at most the last multiple below
// `t` steps (m spans), and the renewal sum up to there is (m + 1/2) / mean +
// E(d^2) / (2 mean^2) in spans, the mean and the square also in spans; the
// middle of the two thresholds', within Wald's bounds. (Off the lattice the
// half span is lost, which for small hits is many hundredths of a hit.)
long double latticeRenewal(const State& s, const HitCells& cells, long double mean,
                           long double variance, Extended hp, const HitMoments& m,
                           long double fewest, long double most) {
  std::int64_t span = 0;
  for (std::size_t j = 1; j < cells.mass.size(); ++j) {
    if (cells.mass[j] > 0) span = std::gcd(span, static_cast<std::int64_t>(j));
  }
  if (span == 0) return renewalGuess(m, hp, fewest, most);
  const long double g = static_cast<long double>(span);
  const long double mu = mean / g;
  const long double square = (variance + mean * mean) / (g * g);
  const long double typical = std::max<long double>(1, std::round(hp / m.mean));
  const State::Reach reach = s.reachOf(static_cast<std::int64_t>(typical));
  long double hits = 0;
  for (std::int64_t t : {reach.surely, reach.maybe}) {
    const long double below = std::ceil(static_cast<long double>(t) / g) - 1;
    hits += ((below + 0.5L) / mu + square / (2 * mu * mu)) / 2;
  }
  return std::clamp(hits, fewest, most);
}

// The residuals of the cells, and the Bernstein margin of their sums.
void setResiduals(State& s, const HitCells& cells) {
  s.residualLow = cells.residualLow;
  s.residualHigh = cells.residualHigh;
  s.residualMean = cells.residualMean;
  s.meanSlack = cells.meanSlack;
  const Extended meanAbs = std::max<Extended>(0, std::fabs(cells.residualMean) - cells.meanSlack);
  s.margin.variance = std::max<Extended>(0, cells.residualSquare - meanAbs * meanAbs);
  s.margin.reach = std::max(cells.residualHigh - (cells.residualMean - cells.meanSlack),
                            (cells.residualMean + cells.meanSlack) - cells.residualLow);
}

// The chances by the circle from now on: the cells' sequences given up.
void useWindow(State& s, Window window, std::int64_t nCap, std::size_t pairs) {
  s.method = KillMethod::window;
  s.nCap = nCap;
  s.powers.clear();
  s.convolution.reset();
  s.width = window.step;
  s.length = std::numeric_limits<std::int64_t>::max() / 4;
  setResiduals(s, window.cells);
  s.stepMean = window.mean;
  s.stepMargin = window.margin;
  s.fewest = window.fewest;
  s.spectrum = std::move(window.spectrum);
  // Each cell's chance is a sum in double of at most one run of damages
  // from each roll pair, scaled once: off by that many units in its last
  // place; n hits' chances by n times their sum.
  long double total = 0;
  for (double p : window.cells.mass) total += p;
  s.massRounding =
      (static_cast<long double>(pairs) + 4) * std::numeric_limits<double>::epsilon() * total;
}

// The expected number of hits by the circle: the sum over n of the chance
// that n hits are not yet enough, each the middle of its two thresholds'
// (as the lattice's), 1 below the fewest and 0 past the most hits but for
// strayChance; within Wald's bounds.
long double windowExpected(State& s, long double fewestHits, long double mostHits,
                           const HitMoments& m, Extended hp, long double fewest, long double most) {
  const long double typical =
      std::clamp<long double>(std::round(hp / m.mean), fewestHits, mostHits);
  const State::Reach reach = s.reachOf(static_cast<std::int64_t>(typical));
  const std::int64_t first = static_cast<std::int64_t>(fewestHits);
  const std::int64_t last = static_cast<std::int64_t>(mostHits);
  std::vector<long double> alive(static_cast<std::size_t>(last - first + 1), 0);
  for (std::int64_t t : {reach.surely, reach.maybe}) {
    const std::vector<HitSpectrum::Chance> runs = s.spectrum->runsBelow(first, last, s.stepMean, t);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      alive[i] += std::clamp<long double>(runs[i].chance, 0, 1) / 2;
    }
    if (reach.surely == reach.maybe) {
      for (long double& a : alive) a *= 2;
      break;
    }
  }
  long double hits = fewestHits;
  for (long double a : alive) hits += a;
  // The chances walked along, for the searches for the hits a chance needs.
  s.walkedFrom = fewestHits;
  s.walked.clear();
  for (long double a : alive) s.walked.push_back(1 - a);
  return std::clamp(hits, fewest, most);
}

}  // namespace

HitsToKill::HitsToKill(std::unique_ptr<State> state) : state_(std::move(state)) {}
HitsToKill::HitsToKill(HitsToKill&&) noexcept = default;
HitsToKill& HitsToKill::operator=(HitsToKill&&) noexcept = default;
HitsToKill::~HitsToKill() = default;

KillChance HitsToKill::within(HitCount n) const { return state_->within(n); }

std::vector<KillChance> HitsToKill::withinEach(const std::vector<HitCount>& hits) const {
  std::vector<KillChance> out;
  out.reserve(hits.size());
  const State& s = *state_;
  if (s.method != KillMethod::cells && s.method != KillMethod::lattice) {
    for (HitCount n : hits) out.push_back(s.within(n));
  } else {
    // Each from the one before, by the power of the hits between them.
    std::map<std::int64_t, ChanceConvolution::Factor> steps;
    std::optional<ChanceConvolution::Factor> alive;
    std::int64_t at = 0;
    for (HitCount n : hits) {
      KillChance settled;
      if (s.settles(n, settled)) {
        out.push_back(settled);
        continue;
      }
      const std::int64_t count = static_cast<std::int64_t>(n);
      if (!alive) {
        alive = s.convolution->factor(s.aliveAfter(count));
      } else if (count > at) {
        auto step = steps.find(count - at);
        if (step == steps.end()) {
          step = steps.emplace(count - at, s.convolution->factor(s.aliveAfter(count - at), true))
                     .first;
        }
        alive = s.convolution->factor(s.convolution->product(*alive, step->second));
      }
      at = count;
      out.push_back(s.chanceFrom(alive->sequence, count));
    }
  }
  // The true chances never fall: each bound holds for its neighbours too.
  for (std::size_t i = 1; i < out.size(); ++i) out[i].low = std::max(out[i].low, out[i - 1].low);
  for (std::size_t i = out.size(); i-- > 1;) {
    out[i - 1].high = std::min(out[i - 1].high, out[i].high);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    KillChance& k = out[i];
    k.high = std::max(k.high, k.low);
    if (i > 0) k.chance = std::max(k.chance, out[i - 1].chance);
    k.chance = std::clamp(k.chance, k.low, k.high);
  }
  return out;
}

std::optional<HitCount> HitsToKill::fewestReaching(Probability target) const {
  const auto r = reaching(target);
  if (!r) return std::nullopt;
  return r->hits;
}

std::optional<HitsToKill::Reach> HitsToKill::reaching(Probability target) const {
  const State& s = *state_;
  if (!s.expected) return std::nullopt;
  Reach r;
  if (s.method == KillMethod::settled || s.method == KillMethod::normal ||
      s.method == KillMethod::window) {
    // The chance rises with n: the first n reaching the target, by halving.
    HitCount low = std::max<HitCount>(1, s.possible) - 1;  // its chance is below the target
    HitCount high = low + 1;
    if (s.method == KillMethod::window) {
      // Each chance is a transform: from the normal law's answer, steps
      // doubling each way until they pass the target.
      HitCount guess = low + 1;
      if (!s.walked.empty() && s.walked.back() >= target) {
        const auto at = std::lower_bound(s.walked.begin(), s.walked.end(), target);
        guess = s.walkedFrom + static_cast<HitCount>(at - s.walked.begin());
      } else {
        while (s.normalChance(guess).chance < target && guess < 0x1p60L) guess *= 2;
        for (HitCount below = std::floor(guess / 2), above = guess; above - below > 1;) {
          const HitCount mid = std::floor(below + (above - below) / 2);
          (s.normalChance(mid).chance >= target ? above : below) = mid;
          guess = above;
        }
      }
      guess = std::max(guess, low + 1);
      if (s.within(guess).chance >= target) {
        high = guess;
        for (HitCount step = 1;; step *= 2) {
          const HitCount next = std::max(low, high - step);
          if (next <= low || s.within(next).chance < target) {
            low = next;
            break;
          }
          high = next;
        }
      } else {
        low = guess;
        for (HitCount step = 1;; step *= 2) {
          if (s.within(low + step).chance >= target) {
            high = low + step;
            break;
          }
          low += step;
        }
      }
    }
    while (s.within(high).chance < target) {
      low = high;
      high = std::max(2 * high, s.certain ? std::min(*s.certain, 4 * high) : 2 * high);
      if (!std::isfinite(high)) return std::nullopt;
    }
    while (high - low > 1) {
      const HitCount mid = std::floor(low + (high - low) / 2);
      if (mid <= low || mid >= high) break;
      (s.within(mid).chance >= target ? high : low) = mid;
    }
    r.hits = high;
    r.at = s.within(high);
    r.before = s.within(high - 1);
    return r;
  }
  // Lattice and cells: the largest power of two below the answer, then
  // each lower power added where the chance stays below the target.
  std::size_t j = 0;
  KillChance upper = s.chanceFrom(s.power(0).sequence, 1);
  while (upper.chance < target) {
    ++j;
    if (j >= 62) return std::nullopt;
    upper = s.chanceFrom(s.power(j).sequence, std::int64_t{1} << j);
  }
  if (j == 0) {
    r.hits = 1;
    r.at = upper;
    r.before = s.within(0);
    return r;
  }
  std::int64_t base = std::int64_t{1} << (j - 1);
  ChanceConvolution::Factor acc = s.power(j - 1);
  KillChance lower = s.chanceFrom(acc.sequence, base);
  for (std::size_t i = j - 1; i-- > 0;) {
    const std::int64_t step = std::int64_t{1} << i;
    const KillChance c = s.chanceOfBoth(acc.sequence, s.power(i).sequence, base + step);
    if (c.chance < target) {
      acc = s.convolution->factor(s.convolution->product(acc, s.power(i)));
      base += step;
      lower = c;
    } else {
      upper = c;
    }
  }
  r.hits = static_cast<HitCount>(base + 1);
  r.at = upper;
  r.before = lower;
  return r;
}

std::optional<long double> HitsToKill::expected() const { return state_->expected; }
HitCount HitsToKill::possible() const { return state_->possible; }
std::optional<HitCount> HitsToKill::certain() const { return state_->certain; }
KillMethod HitsToKill::method() const { return state_->method; }

HitsToKill hitsToKill(const ExactHit& hit, double hitPoints, double allowance, double memory,
                      double chances) {
  auto s = std::make_unique<State>();
  const Extended hp = hitPoints;
  s->hp = hp;
  const Extremes x = extremesOf(hit);
  s->possible = hitsOf(x.maximum, hp);
  if (x.minimum > 0) s->certain = hitsOf(x.minimum, hp);
  if (x.maximum == 0) return HitsToKill(std::move(s));  // never: no hit hurts
  if (x.minimum == x.maximum || static_cast<Extended>(x.minimum) >= hp) {
    s->expected = *s->certain;
    return HitsToKill(std::move(s));
  }
  s->moments = hitMoments(hit, momentCells);
  const HitMoments& m = s->moments;
  // Wald: the hits' sum when the enemy falls is at least the hit points and
  // less than the hit points and one hit more.
  const long double fewest = hp / (m.mean + m.meanSlack);
  const long double most = (hp + static_cast<Extended>(x.maximum)) / (m.mean - m.meanSlack);
  Plan plan = planOf(hit, hp, m, allowance, memory);
  // The circle where it fits: as close as the lattice, and far cheaper
  // but where the lattice from 0 (which is exact but for the residuals,
  // with no sums outside it to bound) is short.
  std::optional<Window> window;
  if (plan.method != KillMethod::settled) {
    // Where the lattice from 0 fits, the circle only where it is cheaper.
    const double circleAllowance =
        plan.method == KillMethod::lattice ? std::min(allowance, plan.work / 2) : allowance;
    window = windowOf(hit, hp, plan, m, circleAllowance, memory, chances);
  }
  if (window) {
    // The expected hits summed from the circle's chances where that takes
    // no more than the allowance again for the frequencies it kept; else
    // the lattice's renewal sum where the plan counts from 0, or the
    // renewal theorem's on the lattice. (Past a few thousand numbers of
    // hits to sum over, the renewal theorem's is as close as the figure is
    // shown.)
    const long double fewestHits = window->fewest;
    const long double mostHits = window->most;
    constexpr long double longestWalk = 2000;
    const long double span = mostHits - fewestHits + 1;
    const bool walk = span <= longestWalk && static_cast<double>(window->spectrum->kept()) *
                                                     walkPrice * static_cast<double>(span) <=
                                                 allowance;
    if (walk || plan.method != KillMethod::lattice) {
      const HitCells cells = window->cells;
      const long double mean = window->mean;
      const long double variance = window->variance;
      useWindow(*s, std::move(*window), plan.nCap, hit.pairs.size());
      s->expected = walk ? windowExpected(*s, fewestHits, mostHits, m, hp, fewest, most)
                         : latticeRenewal(*s, cells, mean, variance, hp, m, fewest, most);
      return HitsToKill(std::move(s));
    }
  }
  // The expected number of hits is the plan's all the same: its renewal sum
  // costs a few products, far less than the chances.
  std::optional<HitCells> cells;
  if (plan.method == KillMethod::lattice) {
    cells = hitCells(hit, plan.grid);
    if (cells->residualHigh > plan.tolerance || cells->residualLow < -plan.tolerance) {
      // A damage off the lattice that the sample missed: plain cells.
      plan = planOf(hit, hp, m, allowance, memory, false);
      cells.reset();
    }
  }
  s->method = plan.method;
  if (plan.method == KillMethod::normal) {
    s->expected = renewalGuess(m, hp, fewest, most);
    if (window) useWindow(*s, std::move(*window), plan.nCap, hit.pairs.size());
    return HitsToKill(std::move(s));
  }
  if (!cells) cells = hitCells(hit, plan.grid);
  s->width = plan.grid.width;
  s->length = plan.grid.cells;
  s->nCap = plan.nCap;
  setResiduals(*s, *cells);
  s->convolution = std::make_unique<ChanceConvolution>(static_cast<std::size_t>(s->length));
  const bool lattice = plan.method == KillMethod::lattice;
  const std::vector<double> visits = renewalSeries(*cells, s->width, !lattice);
  long double hits = 0;
  if (lattice) {
    // The sums of the residuals are too small to cross a lattice point but
    // where the hit points lie on one: then the sums that reach it may fall
    // either side (as far as the residuals of the typical number of hits
    // tell), and the middle of both is taken.
    const long double typical = std::clamp<long double>(std::round(hp / m.mean), 1, s->nCap);
    const State::Reach reach = s->reachOf(static_cast<std::int64_t>(typical));
    hits = (seriesBelow(visits, static_cast<Extended>(reach.surely)) +
            seriesBelow(visits, static_cast<Extended>(reach.maybe))) /
           2;
  } else {
    hits = seriesBelow(visits, hp / s->width);
  }
  s->expected = std::clamp(hits, fewest, most);
  if (window) {
    // The chances by the circle all the same.
    useWindow(*s, std::move(*window), plan.nCap, hit.pairs.size());
  } else {
    s->powers.push_back(s->convolution->factor(ChanceSequence{std::move(cells->mass), 0}));
  }
  return HitsToKill(std::move(s));
}

HitsToKill hitsToKillOf(Single damage, double hitPoints) {
  auto s = std::make_unique<State>();
  s->hp = hitPoints;
  s->possible = hitsOf(damage, s->hp);
  if (damage > 0) {
    s->certain = s->possible;
    s->expected = s->possible;
  }
  return HitsToKill(std::move(s));
}

double hitsToKillWork(const ExactHit& hit, double hitPoints, double allowance) {
  const Extremes x = extremesOf(hit);
  const Extended hp = hitPoints;
  if (x.maximum == 0 || x.minimum == x.maximum || static_cast<Extended>(x.minimum) >= hp) {
    return 0;
  }
  CellGrid moments{1, 0, momentCells, std::numeric_limits<Extended>::infinity()};
  moments.width = static_cast<Extended>(x.maximum) / momentCells;
  // The plan itself needs the moments; what it then does fits the
  // allowance.
  return hitCellsWork(hit, moments) + std::max(0.0, allowance);
}
