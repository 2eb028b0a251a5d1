#include "estimator/exact_distribution.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "estimator/exact_search.h"

using namespace exact_search;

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
      const Span holds = spanWhere(hit, pair, pred, guessFor(hit, pair, t));
      partBefore = massOut(hit.base, holds);
      partAfter = massIn(hit.base, holds);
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
    // A search from a good guess takes a handful of evaluations; a pair
    // summed one value at a time costs about three and a half searched
    // evaluations per value (measured on a loaded machine).
    work += monotone(pair) ? std::min(log2Count(hit.base), 6.0)
                           : 3.5 * static_cast<double>(hit.base.count);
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

namespace {

// The three rolls' outcomes, as the model makes them: (max - min + 1) * r1
// + min, r2 * blow and r3 * piercing, floored; nullopt where the inputs are
// too large to count them exactly, or the rolls too many to list.
struct RollOutcomes {
  FloorOutcomes base;
  FloorOutcomes blow;
  FloorOutcomes pierce;
};

std::optional<RollOutcomes> rollOutcomes(const HitInputs& inputs) {
  for (Single v : {inputs.minDamage, inputs.maxDamage, inputs.strengthBonus, inputs.agilityBonus,
                   inputs.powerfulBlow, inputs.armorPiercing, inputs.enemyAc}) {
    if (!(std::fabs(static_cast<Extended>(v)) <= safeInput)) return std::nullopt;
  }
  const Extended min = inputs.minDamage;
  const Extended max = inputs.maxDamage;
  const auto base = floorOutcomes(min, max - min + 1);
  const auto blow = floorOutcomes(0, inputs.powerfulBlow);
  const auto pierce = floorOutcomes(0, inputs.armorPiercing);
  if (!base || !blow || !pierce || blow->count > maxListed || pierce->count > maxListed) {
    return std::nullopt;
  }
  return RollOutcomes{*base, *blow, *pierce};
}

}  // namespace

std::optional<HitShape> hitShape(const HitInputs& inputs) {
  const auto rolls = rollOutcomes(inputs);
  if (!rolls) return std::nullopt;
  const FloorOutcomes* blow = &rolls->blow;
  const FloorOutcomes* pierce = &rolls->pierce;
  HitShape shape;
  shape.base = rolls->base;
  shape.blow = rolls->blow;
  shape.pierce = rolls->pierce;
  shape.blowRolls = blow->count;
  // Rolls of value v (the roll is v + 1) leave armour while v < AC - 1.
  const Extended leaving =
      std::clamp<Extended>(std::ceil(static_cast<Extended>(inputs.enemyAc) - 1 - pierce->first), 0,
                           static_cast<Extended>(pierce->count));
  const std::int64_t armoured = static_cast<std::int64_t>(leaving);
  shape.armours = std::min(pierce->count, armoured + 1);
  shape.tooManyPairs = shape.pairs() > static_cast<double>(maxPairs);
  // A blow roll of -100 comes from the rolled value -101.
  if (blow->first <= -101 && blow->value(blow->count - 1) >= -101)
    shape.listedPairs = shape.armours;
  return shape;
}

bool neverHurts(const HitInputs& inputs, const HitShape& shape) {
  const FloorOutcomes* blow = &shape.blow;
  const FloorOutcomes* pierce = &shape.pierce;
  const Extended leastAc =
      effectiveAcOf(inputs, rollOf(pierce->value(pierce->count - 1), ErrorSite::exactPierceRoll));
  for (std::int64_t k : {std::int64_t{0}, shape.base.count - 1}) {
    const Extended base = baseDamageOf(inputs, shape.base.value(k));
    for (std::int64_t i : {std::int64_t{0}, blow->count - 1}) {
      const Extended roll = rollOf(blow->value(i), ErrorSite::exactBlowRoll);
      const Extended product = base * roll / 100;
      const Extended damage = product - leastAc + base;
      const Extended slack = (std::fabs(product) + std::fabs(leastAc) + std::fabs(base)) * 0x1p-50L;
      if (!(damage < -slack)) return false;
    }
  }
  return true;
}

std::optional<Single> onlyDamage(const HitInputs& inputs) {
  const Extended min = inputs.minDamage;
  const Extended max = inputs.maxDamage;
  // One rolled base value: floor(r + min) for a whole min so large that no
  // r below 1 reaches the next number, or a range of one value.
  std::optional<Extended> rolled;
  if (min == max && std::fabs(min) >= 0x1p64L) {
    rolled = min;
  } else if (const auto base = floorOutcomes(min, max - min + 1); base && base->count == 1) {
    rolled = base->first;
  }
  const auto blow = floorOutcomes(0, inputs.powerfulBlow);
  const auto pierce = floorOutcomes(0, inputs.armorPiercing);
  if (!rolled || !blow || !pierce || blow->count != 1 || pierce->count != 1) return std::nullopt;
  const Single base = baseDamageOf(inputs, *rolled);
  const Single blowRoll = rollOf(blow->first, ErrorSite::exactBlowRoll);
  const Single ac = effectiveAcOf(inputs, rollOf(pierce->first, ErrorSite::exactPierceRoll));
  return hitDamageOf(base, blowRoll, ac);
}

double analysisWork(const HitShape& shape) {
  // The armour list and the pairs, a few operations each.
  return static_cast<double>(shape.armours) + shape.pairs();
}

double summaryWork(const HitShape& shape, std::size_t percentiles) {
  // As summaryWork of the analysis itself, every pair taken as distinct.
  const double listed = static_cast<double>(shape.listedPairs);
  const double pairWork = (shape.pairs() - listed) * std::min(log2Count(shape.base), 6.0) +
                          listed * 3.5 * static_cast<double>(shape.base.count);
  const double combinations = shape.pairs() * static_cast<double>(shape.base.count);
  const double enumeration = combinations <= enumerationWork ? 2 * combinations : 0;
  return pairWork * (static_cast<double>(3 + percentiles) * 31 + 4) + enumeration +
         analysisWork(shape);
}

Single ExactHit::baseDamage(std::int64_t k) const { return baseDamageOf(inputs, base.value(k)); }

Single ExactHit::damage(const RollPair& pair, std::int64_t k) const {
  return hitDamageOf(baseDamage(k), pair.blowRoll, pair.effectiveAc);
}

std::optional<ExactHit> analyseHit(const HitInputs& inputs) {
  const auto rolls = rollOutcomes(inputs);
  if (!rolls) return std::nullopt;
  const FloorOutcomes* blow = &rolls->blow;
  const FloorOutcomes* pierce = &rolls->pierce;
  ExactHit hit;
  hit.inputs = inputs;
  hit.base = rolls->base;

  // The effective AC falls as the piercing roll rises, so equal values are
  // neighbours (most of them 0 once the armour is pierced). An input with
  // too many pairs is refused as soon as the count is past the limit, before
  // it has taken the memory.
  if (blow->count > static_cast<std::int64_t>(maxPairs)) return std::nullopt;
  const std::size_t maxArmour = maxPairs / static_cast<std::size_t>(blow->count);
  std::vector<RollPair> armour;
  // The effective AC falls as the roll rises (the roll is at least 1, its
  // rolled part at least 0): from the first roll that takes all the armour
  // every one leaves 0, one pair however many rolls there are.
  auto bare = [&](std::int64_t i) {
    return effectiveAcOf(inputs, rollOf(pierce->value(i), ErrorSite::exactPierceRoll)) == 0;
  };
  const std::int64_t firstBare = exact_search::firstIndex(
      0, pierce->count, bare,
      static_cast<std::int64_t>(
          std::clamp<Extended>(std::ceil(static_cast<Extended>(inputs.enemyAc) - 1 - pierce->first),
                               0, static_cast<Extended>(pierce->count - 1))));
  // At most one pair per roll before the first bare one, and one after.
  armour.reserve(static_cast<std::size_t>(std::min<std::int64_t>(
      {pierce->count, firstBare + 1, static_cast<std::int64_t>(maxArmour)})));
  for (std::int64_t i = 0; i < pierce->count; ++i) {
    if (i == firstBare && i + 1 < pierce->count) {
      const Probability rest = pierce->massFrom(i);
      if (!armour.empty() && armour.back().effectiveAc == 0) {
        armour.back().mass += rest;
      } else if (armour.size() == maxArmour) {
        return std::nullopt;
      } else {
        armour.push_back(RollPair{0, 0, rest});
      }
      break;
    }
    const Single ac = effectiveAcOf(inputs, rollOf(pierce->value(i), ErrorSite::exactPierceRoll));
    const Probability mass = pierce->mass(i);
    if (!armour.empty() && armour.back().effectiveAc == ac) {
      armour.back().mass += mass;
    } else if (armour.size() == maxArmour) {
      return std::nullopt;
    } else {
      armour.push_back(RollPair{0, ac, mass});
    }
  }
  if (blow->count == 1) {
    // One blow roll: the armour list is the pair list, not copied.
    const Single blowRoll = rollOf(blow->value(0), ErrorSite::exactBlowRoll);
    const Probability mass = blow->mass(0);
    for (RollPair& a : armour) {
      a.blowRoll = blowRoll;
      a.mass = mass * a.mass;
    }
    hit.pairs = std::move(armour);
    return hit;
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

namespace {

// Below this many combinations the quantiles are read off the list of every
// damage, sorted, instead of searched for.
constexpr double listedCombinations = 2e5;
// Up to this many base values their damages and chances are kept for the
// enumeration.
constexpr std::int64_t maxKeptBases = 65536;

struct DamageMass {
  Single damage = 0;
  Probability mass = 0;
};

// Every combination once: the average as the pairs' sums, the spread about
// `reference` (near the mean, so that little cancels), and on request the
// list of every damage with its chance.
struct Enumerated {
  Extended average = 0;
  Extended variance = 0;
  std::vector<DamageMass> list;
};

Enumerated enumerate(const ExactHit& hit, Extended reference, bool keepList) {
  Enumerated out;
  Extended total = 0;
  Extended shifted = 0;
  Extended squares = 0;
  Probability mass = 0;
  if (keepList) {
    out.list.reserve(hit.pairs.size() * static_cast<std::size_t>(hit.base.count));
  }
  // The base damages and their chances are the same for every pair: worked
  // out once where they are few.
  const bool few = hit.base.count <= maxKeptBases;
  std::vector<Single> bases;
  std::vector<Probability> masses;
  if (few) {
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      bases.push_back(hit.baseDamage(k));
      masses.push_back(hit.base.mass(k));
    }
  }
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    Extended partShifted = 0;
    Extended partSquares = 0;
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const Probability m = few ? masses[i] : hit.base.mass(k);
      const Single d =
          few ? hitDamageOf(bases[i], pair.blowRoll, pair.effectiveAc) : hit.damage(pair, k);
      const Extended off = static_cast<Extended>(d) - reference;
      part += m * static_cast<Extended>(d);
      partShifted += m * off;
      partSquares += m * off * off;
      if (keepList) {
        // Along a pair equal damages (the clamped ones above all) are
        // neighbours: kept as one.
        if (k > 0 && out.list.back().damage == d) {
          out.list.back().mass += pair.mass * m;
        } else {
          out.list.push_back(DamageMass{d, pair.mass * m});
        }
      }
    }
    total += pair.mass * part;
    shifted += pair.mass * partShifted;
    squares += pair.mass * partSquares;
    mass += pair.mass;
  }
  out.average = total / mass;
  const Extended mean = shifted / mass;
  out.variance = std::max<Extended>(0, squares / mass - mean * mean);
  return out;
}

Extended referenceOf(const ExactHit& hit) {
  const Extremes x = extremesOf(hit);
  return (static_cast<Extended>(x.minimum) + static_cast<Extended>(x.maximum)) / 2;
}

// The smallest listed damage whose chance at most reaches each q (sorted
// list, equal damages next to each other).
// Damages are never below 0, and non-negative Singles are ordered as their
// bit patterns (a -0 taken as 0). The top bits of those sort the damages
// into buckets; only the buckets where a chance is reached are sorted.
std::uint32_t bucketOf(Single d) { return (d == 0 ? 0u : std::bit_cast<std::uint32_t>(d)) >> 20; }

std::vector<Single> listedQuantiles(const std::vector<DamageMass>& list,
                                    const std::vector<Probability>& qs) {
  std::vector<Single> out(qs.size(), 0);
  if (list.empty()) return out;
  constexpr std::size_t buckets = std::size_t{1} << 12;
  std::vector<Probability> inBucket(buckets, 0);
  for (const DamageMass& e : list) inBucket[bucketOf(e.damage)] += e.mass;
  Probability total = 0;
  for (Probability m : inBucket) total += m;
  // The chances in rising order, each found in the first bucket whose end
  // reaches it (with the search's allowance for the rounding of the sums).
  std::vector<std::size_t> order(qs.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return qs[a] < qs[b]; });
  std::size_t next = 0;
  Probability before = 0;
  for (std::size_t b = 0; b < buckets && next < order.size(); ++b) {
    if (inBucket[b] == 0) continue;
    const Probability end = before + inBucket[b];
    if (end / total >= qs[order[next]] - 1e-15L) {
      std::vector<DamageMass> here;
      for (const DamageMass& e : list) {
        if (bucketOf(e.damage) == b) here.push_back(e);
      }
      std::sort(here.begin(), here.end(),
                [](const DamageMass& x, const DamageMass& y) { return x.damage < y.damage; });
      Probability upTo = before;
      for (std::size_t i = 0; i < here.size() && next < order.size(); ++i) {
        upTo += here[i].mass;
        if (i + 1 < here.size() && here[i + 1].damage == here[i].damage) continue;
        const Probability share = i + 1 == here.size() ? end / total : upTo / total;
        while (next < order.size() && share >= qs[order[next]] - 1e-15L) {
          out[order[next]] = here[i].damage;
          ++next;
        }
      }
    }
    before = end;
  }
  // Chances beyond what the sums reach: the largest damage.
  for (; next < order.size(); ++next) {
    Single largest = 0;
    for (const DamageMass& e : list) largest = std::max(largest, e.damage);
    out[order[next]] = largest;
  }
  return out;
}

}  // namespace

Extended enumeratedAverage(const ExactHit& hit) {
  return enumerate(hit, referenceOf(hit), false).average;
}

std::vector<Single> quantiles(const ExactHit& hit, const std::vector<Probability>& qs) {
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  if (combinations <= listedCombinations) {
    Enumerated e = enumerate(hit, 0, true);
    return listedQuantiles(e.list, qs);
  }
  std::vector<Single> out;
  for (Probability q : qs) out.push_back(quantile(hit, q));
  return out;
}

double quantilesWork(const ExactHit& hit, std::size_t n) {
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  if (combinations <= listedCombinations) return 2 * combinations;
  return pairWork(hit) * 31 * static_cast<double>(n);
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
        k + 1, count, [&](std::int64_t i) { return binadeOf(hit.baseDamage(i)) != binade; }, k + 1);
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
      const Span hurt = spanWhere(
          hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
      Extended moment = 0;
      Extended inside = 0;
      for (const BaseStretch& s : stretches) {
        const std::int64_t from = std::max(s.begin, hurt.begin);
        const std::int64_t to = std::min(s.end, hurt.end);
        if (from >= to) continue;
        const Extended w = base.massBefore(to) - base.massBefore(from);
        moment += base.momentBefore(to) - base.momentBefore(from) + s.offset * w;
        inside += w;
        exactBase = exactBase && s.exact;
      }
      part = moment * (1 + static_cast<Extended>(pair.blowRoll) / 100) -
             static_cast<Extended>(pair.effectiveAc) * inside;
      largest = std::max({largest, hit.damage(pair, 0), hit.damage(pair, base.count - 1)});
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

namespace {

// Over the values a .. b - 1: the mass, and the mass times the value less c
// and its square, in closed form (every value but the two at the ends of the
// range takes a whole unit of the interval).
struct Sums {
  Extended w = 0;
  Extended s1 = 0;
  Extended s2 = 0;
};

Sums sumsBetween(const FloorOutcomes& f, std::int64_t a, std::int64_t b, Extended c) {
  Sums s;
  if (a >= b) return s;
  if (f.count == 1) {
    const Extended y = f.first - c;
    return Sums{1, y, y * y};
  }
  const Extended unit = 1 / f.width;
  const Extended n = static_cast<Extended>(b - a);
  const Extended t = f.first - c + static_cast<Extended>(a);
  s.w = unit * n;
  s.s1 = unit * (n * t + n * (n - 1) / 2);
  s.s2 = unit * (n * t * t + t * n * (n - 1) + (n - 1) * n * (2 * n - 1) / 6);
  auto correct = [&](std::int64_t i, Probability extra) {
    const Extended y = f.value(i) - c;
    s.w += extra;
    s.s1 += extra * y;
    s.s2 += extra * y * y;
  };
  if (a == 0) correct(0, f.massBefore(1) - unit);
  if (b == f.count) correct(f.count - 1, (1 - f.massBefore(f.count - 1)) - unit);
  return s;
}

// The variance about `mean` in closed form: along a monotone pair the damage
// is 0 up to where the clamp lets go and a straight line in the stored base
// damage after it, stretch by stretch as for the average.
Extended closedFormVariance(const ExactHit& hit, Extended mean) {
  const FloorOutcomes& base = hit.base;
  const std::vector<BaseStretch> stretches = baseStretches(hit);
  // Values are taken from the middle of the range, so that the sums stay
  // small beside what they add up to.
  const Extended c = base.first + static_cast<Extended>(base.count / 2);
  Extended total = 0;
  Probability mass = 0;
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    if (monotone(pair)) {
      const Span hurt = spanWhere(
          hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
      const Extended slope = 1 + static_cast<Extended>(pair.blowRoll) / 100;
      part = massOut(base, hurt) * mean * mean;
      for (const BaseStretch& s : stretches) {
        const std::int64_t from = std::max(s.begin, hurt.begin);
        const std::int64_t to = std::min(s.end, hurt.end);
        if (from >= to) continue;
        // damage - mean = slope (value - c + offset) + k
        const Extended k = slope * (c + s.offset) - static_cast<Extended>(pair.effectiveAc) - mean;
        const Sums y = sumsBetween(base, from, to, c);
        part += slope * slope * y.s2 + 2 * slope * k * y.s1 + k * k * y.w;
      }
    } else {
      for (std::int64_t k = 0; k < base.count; ++k) {
        const Extended off = static_cast<Extended>(hit.damage(pair, k)) - mean;
        part += base.mass(k) * off * off;
      }
    }
    total += pair.mass * part;
    mass += pair.mass;
  }
  return std::max<Extended>(0, total / mass);
}

}  // namespace

Extended standardDeviation(const ExactHit& hit) {
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  if (combinations <= enumerationWork) {
    return std::sqrt(enumerate(hit, referenceOf(hit), false).variance);
  }
  Extended bound = 0;
  return std::sqrt(closedFormVariance(hit, closedFormAverage(hit, bound)));
}

double summaryWork(const ExactHit& hit, std::size_t percentiles) {
  // Three quantile searches of 31 steps and one for each further
  // percentile, the zero chance and the average; where the average is
  // summed over every combination, each at about two evaluations' price.
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  const double enumeration = combinations <= enumerationWork ? 2 * combinations : 0;
  return pairWork(hit) * (static_cast<double>(3 + percentiles) * 31 + 4) + enumeration;
}

Extremes exact_search::extremesOf(const ExactHit& hit) {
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

Extended summaryAverage(const ExactHit& hit) {
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  // As summarize: the sums of every combination (their reference only
  // shifts the spread), else the closed form.
  if (combinations <= enumerationWork) return enumerate(hit, 0, false).average;
  Extended bound = 0;
  return closedFormAverage(hit, bound);
}

ExactSummary summarize(const ExactHit& hit, const std::vector<Probability>& percentiles) {
  ExactSummary s;
  const Extremes x = extremesOf(hit);
  s.maximum = x.maximum;
  s.minimum = x.minimum;
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  std::vector<DamageMass> list;
  if (combinations <= enumerationWork) {
    Enumerated e = enumerate(hit, (static_cast<Extended>(x.minimum) + x.maximum) / 2,
                             combinations <= listedCombinations);
    s.average = e.average;
    s.sd = std::sqrt(e.variance);
    list = std::move(e.list);
  } else {
    Extended bound = 0;
    s.average = closedFormAverage(hit, bound);
    s.averageDecimals = bound <= 0.005L ? 2 : bound <= 0.05L ? 1 : 0;
    s.sd = std::sqrt(closedFormVariance(hit, s.average));
  }
  s.zeroChance = chanceAtMost(hit, 0);
  std::vector<Probability> qs = {0.5L, 0.1L, 0.9L};
  qs.insert(qs.end(), percentiles.begin(), percentiles.end());
  std::vector<Single> q;
  if (!list.empty()) {
    q = listedQuantiles(list, qs);
  } else {
    for (Probability p : qs) q.push_back(quantile(hit, p));
  }
  s.median = q[0];
  s.tenth = q[1];
  s.ninetieth = q[2];
  s.percentiles.assign(q.begin() + 3, q.end());
  return s;
}
