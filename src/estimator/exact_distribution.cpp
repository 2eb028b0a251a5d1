#include "estimator/exact_distribution.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Beyond this the whole numbers of a range are no longer all held exactly.
constexpr Extended countableMagnitude = 0x1p62L;
// Inputs up to this size can never make a store overflow: the largest
// product the model forms stays far below the Single range.
constexpr Extended safeInput = 1e15L;
// Blow and piercing values are listed one by one; so are the pairs.
constexpr std::int64_t maxListed = 20'000'000;
constexpr std::size_t maxPairs = 1'000'000;
// Below this many evaluations the average is summed over every combination.
constexpr double enumerationWork = 2e7;

bool monotone(const RollPair& pair) {
  // With a blow roll of at least 0 every step of the damage formula is
  // non-decreasing in the base damage, and so are the stores and the clamp.
  return pair.blowRoll >= 0;
}

double log2Count(const FloorOutcomes& base) {
  return std::log2(static_cast<double>(base.count) + 1.0) + 1.0;
}

Extended bonusOf(const HitInputs& inputs) {
  return static_cast<Extended>(inputs.strengthBonus) +
         (inputs.mode == Mode::bow ? static_cast<Extended>(inputs.agilityBonus) : 0);
}

// Where along a monotone pair the damage reaches t, by the straight line the
// damage follows: (base * blow) / 100 - AC + base. Only a first guess; the
// search below checks it against the model.
std::int64_t guessFor(const ExactHit& hit, const RollPair& pair, Extended t) {
  const Extended slope = 1 + static_cast<Extended>(pair.blowRoll) / 100;
  const Extended base = (t + static_cast<Extended>(pair.effectiveAc)) / slope;
  const Extended k = std::ceil(base - bonusOf(hit.inputs) - hit.base.first);
  if (!(k > 0)) return 0;
  if (k >= static_cast<Extended>(hit.base.count)) return hit.base.count;
  return static_cast<std::int64_t>(k);
}

// First k in [low, high) for which holds(k) is true, for a predicate that is
// false then true; high when there is none. Gallops out from the guess, then
// halves the bracket: a few evaluations when the guess is good, twice a
// binary search's when it is not.
template <class Holds>
std::int64_t firstIndex(std::int64_t low, std::int64_t high, Holds holds, std::int64_t guess) {
  if (low >= high) return high;
  const std::int64_t end = high;  // the answer lies in [low, high]
  guess = std::clamp<std::int64_t>(guess, low, end - 1);
  if (holds(guess)) {
    high = guess;
    for (std::int64_t step = 1;; step *= 2) {
      const std::int64_t k = high - step;
      if (k < low) break;
      if (!holds(k)) {
        low = k + 1;
        break;
      }
      high = k;
    }
  } else {
    low = guess + 1;
    for (std::int64_t step = 1; low < end; step *= 2) {
      const std::int64_t k = std::min(low + step - 1, end - 1);
      if (holds(k)) {
        high = k;
        break;
      }
      low = k + 1;
    }
  }
  while (low < high) {
    const std::int64_t mid = low + (high - low) / 2;
    if (holds(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// First k in [0, count) with pred(damage(k)) true along a monotone pair.
template <class Pred>
std::int64_t firstWhere(const ExactHit& hit, const RollPair& pair, Pred pred, std::int64_t guess) {
  return firstIndex(
      0, hit.base.count, [&](std::int64_t k) { return pred(hit.damage(pair, k)); }, guess);
}

// P(pred(damage) is false) for a predicate that switches from false to true
// as the damage passes t.
// Both sides are summed and the result is their share, so a side with no
// mass gives exactly 0 or 1.
template <class Pred>
Probability chanceBefore(const ExactHit& hit, Extended t, Pred pred) {
  Probability before = 0;
  Probability after = 0;
  for (const RollPair& pair : hit.pairs) {
    Probability partBefore = 0;
    Probability partAfter = 0;
    if (monotone(pair)) {
      const std::int64_t m = firstWhere(hit, pair, pred, guessFor(hit, pair, t));
      partBefore = hit.base.massBefore(m);
      partAfter = hit.base.massFrom(m);
    } else {
      for (std::int64_t k = 0; k < hit.base.count; ++k) {
        (pred(hit.damage(pair, k)) ? partAfter : partBefore) += hit.base.mass(k);
      }
    }
    before += pair.mass * partBefore;
    after += pair.mass * partAfter;
  }
  if (after == 0) return 1;
  return before / (before + after);
}

double pairWork(const ExactHit& hit) {
  double work = 0;
  for (const RollPair& pair : hit.pairs) {
    // A search from a good guess takes a handful of evaluations.
    work += monotone(pair) ? std::min(log2Count(hit.base), 6.0) : static_cast<double>(hit.base.count);
  }
  return work;
}

}  // namespace

Probability FloorOutcomes::massBefore(std::int64_t m) const {
  if (m <= 0) return 0;
  if (m >= count) return 1;
  // The rolls below first + m make up [low, first + m) of the interval.
  return (value(m) - low) / width;
}

Probability FloorOutcomes::massFrom(std::int64_t m) const {
  if (m <= 0) return 1;
  if (m >= count) return 0;
  // The rolls from first + m on make up [first + m, high).
  return (high - value(m)) / width;
}

Extended FloorOutcomes::momentBefore(std::int64_t m) const {
  m = std::clamp<std::int64_t>(m, 0, count);
  if (m == 0) return 0;
  if (count == 1) return first;
  // Every value but the two at the ends takes a whole unit of the interval.
  const Extended unit = 1 / width;
  const Extended n = static_cast<Extended>(m);
  Extended moment = unit * (n * first + n * (n - 1) / 2);
  moment += (massBefore(1) - unit) * first;
  if (m == count) moment += ((1 - massBefore(count - 1)) - unit) * value(count - 1);
  return moment;
}

std::optional<FloorOutcomes> floorOutcomes(Extended start, Extended span) {
  FloorOutcomes out;
  const Extended end = start + span;
  out.low = std::min(start, end);
  out.high = std::max(start, end);
  if (!(std::fabs(out.low) < countableMagnitude && std::fabs(out.high) < countableMagnitude)) {
    return std::nullopt;
  }
  out.first = std::floor(out.low);
  if (span == 0) {
    out.count = 1;
    return out;
  }
  out.width = out.high - out.low;
  out.count = static_cast<std::int64_t>(std::ceil(out.high) - out.first);
  return out;
}

Single ExactHit::baseDamage(std::int64_t k) const { return baseDamageOf(inputs, base.value(k)); }

Single ExactHit::damage(const RollPair& pair, std::int64_t k) const {
  return hitDamageOf(baseDamage(k), pair.blowRoll, pair.effectiveAc);
}

std::optional<ExactHit> analyseHit(const HitInputs& inputs) {
  for (Single v : {inputs.minDamage, inputs.maxDamage, inputs.strengthBonus, inputs.agilityBonus,
                   inputs.powerfulBlow, inputs.armorPiercing, inputs.enemyAc}) {
    if (!(std::fabs(static_cast<Extended>(v)) <= safeInput)) return std::nullopt;
  }
  ExactHit hit;
  hit.inputs = inputs;
  // The same operations as the model: (max - min + 1) * r1 + min.
  const Extended min = inputs.minDamage;
  const Extended max = inputs.maxDamage;
  const auto base = floorOutcomes(min, max - min + 1);
  const auto blow = floorOutcomes(0, inputs.powerfulBlow);
  const auto pierce = floorOutcomes(0, inputs.armorPiercing);
  if (!base || !blow || !pierce || blow->count > maxListed || pierce->count > maxListed) {
    return std::nullopt;
  }
  hit.base = *base;

  // The effective AC falls as the piercing roll rises, so equal values are
  // neighbours (most of them 0 once the armour is pierced).
  std::vector<RollPair> armour;
  for (std::int64_t i = 0; i < pierce->count; ++i) {
    const Single ac = effectiveAcOf(inputs, rollOf(pierce->value(i), ErrorSite::exactPierceRoll));
    const Probability mass = pierce->mass(i);
    if (!armour.empty() && armour.back().effectiveAc == ac) {
      armour.back().mass += mass;
    } else {
      armour.push_back(RollPair{0, ac, mass});
    }
  }
  if (static_cast<double>(blow->count) * static_cast<double>(armour.size()) >
      static_cast<double>(maxPairs)) {
    return std::nullopt;
  }
  hit.pairs.reserve(static_cast<std::size_t>(blow->count) * armour.size());
  for (std::int64_t i = 0; i < blow->count; ++i) {
    const Single blowRoll = rollOf(blow->value(i), ErrorSite::exactBlowRoll);
    const Probability mass = blow->mass(i);
    for (const RollPair& a : armour) {
      hit.pairs.push_back(RollPair{blowRoll, a.effectiveAc, mass * a.mass});
    }
  }
  return hit;
}

Probability chanceBelow(const ExactHit& hit, Extended t) {
  return chanceBefore(hit, t, [t](Single d) { return static_cast<Extended>(d) >= t; });
}

Probability chanceAtMost(const ExactHit& hit, Extended t) {
  return chanceBefore(hit, t, [t](Single d) { return static_cast<Extended>(d) > t; });
}

Single quantile(const ExactHit& hit, Probability q) {
  // Damages are never below 0, and non-negative Singles are ordered as their
  // bit patterns: a binary search over those finds the exact value.
  const Probability target = q - 1e-15L;  // the sums of the chances round
  std::uint32_t low = 0;
  std::uint32_t high = 0x7F7FFFFFu;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (chanceAtMost(hit, std::bit_cast<Single>(mid)) >= target) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return std::bit_cast<Single>(low);
}

Extended enumeratedAverage(const ExactHit& hit) {
  Extended total = 0;
  Probability mass = 0;
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      part += hit.base.mass(k) * static_cast<Extended>(hit.damage(pair, k));
    }
    total += pair.mass * part;
    mass += pair.mass;
  }
  return total / mass;
}

namespace {

// Stretches of base values whose stored base damage is the value plus one
// constant: the bonus rounded to the ulp of the stretch's binade. Where that
// ulp is a whole unit or more the rounding depends on the value itself, and
// the stretch is marked inexact.
struct BaseStretch {
  std::int64_t begin = 0;
  std::int64_t end = 0;
  Extended offset = 0;
  bool exact = true;
};

int binadeOf(Single v) {
  if (v == 0) return -1000;
  int e = 0;
  std::frexp(v, &e);
  return v < 0 ? -e - 2000 : e;
}

std::vector<BaseStretch> baseStretches(const ExactHit& hit) {
  std::vector<BaseStretch> out;
  const std::int64_t count = hit.base.count;
  for (std::int64_t k = 0; k < count;) {
    const Single first = hit.baseDamage(k);
    const int binade = binadeOf(first);
    // The base damage never falls as the value rises, so the binade changes
    // only where its sign or exponent does.
    const std::int64_t end = firstIndex(
        k + 1, count, [&](std::int64_t i) { return binadeOf(hit.baseDamage(i)) != binade; },
        k + 1);
    BaseStretch s{k, end, static_cast<Extended>(first) - hit.base.value(k), true};
    const Extended last = static_cast<Extended>(hit.baseDamage(end - 1)) - hit.base.value(end - 1);
    const Extended ulp = first == 0 ? 0 : std::ldexp(1.0L, std::ilogb(first) - 23);
    s.exact = last == s.offset && ulp <= 0.5L;
    out.push_back(s);
    k = end;
  }
  return out;
}

Single ulpOf(Single v) { return v == 0 ? 0 : std::ldexp(1.0f, std::ilogb(v) - 23); }

}  // namespace

// Above the point where the clamp lets go the damage is (base * blow) / 100
// - AC + base, a straight line in the stored base damage, summed in closed
// form stretch by stretch.
Extended closedFormAverage(const ExactHit& hit, Extended& bound) {
  const FloorOutcomes& base = hit.base;
  const std::vector<BaseStretch> stretches = baseStretches(hit);
  bool exactBase = true;
  Extended total = 0;
  Probability mass = 0;
  Single largest = 0;
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    if (monotone(pair)) {
      const std::int64_t m =
          firstWhere(hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
      Extended moment = 0;
      Extended inside = 0;
      for (const BaseStretch& s : stretches) {
        const std::int64_t from = std::max(s.begin, m);
        if (from >= s.end) continue;
        const Extended w = base.massBefore(s.end) - base.massBefore(from);
        moment += base.momentBefore(s.end) - base.momentBefore(from) + s.offset * w;
        inside += w;
        exactBase = exactBase && s.exact;
      }
      part = moment * (1 + static_cast<Extended>(pair.blowRoll) / 100) -
             static_cast<Extended>(pair.effectiveAc) * inside;
      largest = std::max(largest, hit.damage(pair, base.count - 1));
    } else {
      for (std::int64_t k = 0; k < base.count; ++k) {
        part += base.mass(k) * static_cast<Extended>(hit.damage(pair, k));
      }
    }
    total += pair.mass * part;
    mass += pair.mass;
  }
  // Each hit is rounded by at most half the ulp of the largest; where the
  // base damage itself is rounded by whole units, by that much again.
  bound = static_cast<Extended>(ulpOf(largest)) / 2;
  if (!exactBase) bound *= 2;
  return total / mass;
}

double summaryWork(const ExactHit& hit) {
  // Three quantile searches of 31 steps, the zero chance and the average.
  return pairWork(hit) * (3 * 31 + 4);
}

namespace {

struct Extremes {
  Single minimum = 0;
  Single maximum = 0;
};

Extremes extremesOf(const ExactHit& hit) {
  Extremes x;
  bool first = true;
  for (const RollPair& pair : hit.pairs) {
    auto consider = [&](Single d) {
      if (first || d > x.maximum) x.maximum = d;
      if (first || d < x.minimum) x.minimum = d;
      first = false;
    };
    if (monotone(pair)) {
      consider(hit.damage(pair, 0));
      consider(hit.damage(pair, hit.base.count - 1));
    } else {
      for (std::int64_t k = 0; k < hit.base.count; ++k) consider(hit.damage(pair, k));
    }
  }
  return x;
}

}  // namespace

ExactSummary summarize(const ExactHit& hit) {
  ExactSummary s;
  const Extremes x = extremesOf(hit);
  s.maximum = x.maximum;
  s.minimum = x.minimum;
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  if (combinations <= enumerationWork) {
    s.average = enumeratedAverage(hit);
  } else {
    Extended bound = 0;
    s.average = closedFormAverage(hit, bound);
    s.averageDecimals = bound <= 0.005L ? 2 : bound <= 0.05L ? 1 : 0;
  }
  s.zeroChance = chanceAtMost(hit, 0);
  s.median = quantile(hit, 0.5L);
  s.tenth = quantile(hit, 0.1L);
  s.ninetieth = quantile(hit, 0.9L);
  return s;
}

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
    const std::int64_t hurt =
        firstWhere(hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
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
  const std::vector<double> mid = withinOnGrid(nearest, kill, std::min(maxHits, certain),
                                               static_cast<double>(enough));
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
