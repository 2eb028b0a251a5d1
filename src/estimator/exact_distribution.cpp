#include "estimator/exact_distribution.h"

#include <algorithm>
#include <bit>
#include <cmath>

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
