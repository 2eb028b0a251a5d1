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

// First k in [0, count) with pred(damage(k)) true, for a predicate that is
// false then true along a monotone pair; count when there is none. Gallops
// out from the guess, then halves the bracket: a few evaluations when the
// guess is good, twice a binary search's when it is not.
template <class Pred>
std::int64_t firstWhere(const ExactHit& hit, const RollPair& pair, Pred pred, std::int64_t guess) {
  const std::int64_t count = hit.base.count;
  auto holds = [&](std::int64_t k) { return pred(hit.damage(pair, k)); };
  std::int64_t low = 0;
  std::int64_t high = count;  // the answer lies in [low, high]
  guess = std::clamp<std::int64_t>(guess, 0, count - 1);
  if (holds(guess)) {
    high = guess;
    for (std::int64_t step = 1;; step *= 2) {
      const std::int64_t k = high - step;
      if (k < 0) break;
      if (!holds(k)) {
        low = k + 1;
        break;
      }
      high = k;
    }
  } else {
    low = guess + 1;
    for (std::int64_t step = 1; low < count; step *= 2) {
      const std::int64_t k = std::min(low + step - 1, count - 1);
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

// P(pred(damage) is false) for a predicate that switches from false to true
// as the damage passes t.
template <class Pred>
Probability chanceBefore(const ExactHit& hit, Extended t, Pred pred) {
  Probability total = 0;
  for (const RollPair& pair : hit.pairs) {
    Probability part = 0;
    if (monotone(pair)) {
      part = hit.base.massBefore(firstWhere(hit, pair, pred, guessFor(hit, pair, t)));
    } else {
      for (std::int64_t k = 0; k < hit.base.count; ++k) {
        if (!pred(hit.damage(pair, k))) part += hit.base.mass(k);
      }
    }
    total += pair.mass * part;
  }
  return total;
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
    const Single ac = effectiveAcOf(inputs, rollOf(pierce->value(i)));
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
    const Single blowRoll = rollOf(blow->value(i));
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
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      part += hit.base.mass(k) * static_cast<Extended>(hit.damage(pair, k));
    }
    total += pair.mass * part;
  }
  return total;
}

namespace {

// The average where the base values are too many to list: above the point
// where the clamp lets go the damage is (base * blow) / 100 - AC + base, a
// straight line in the base value, summed in closed form. Only the rounding of
// each damage to a Single is left out.
Extended closedFormAverage(const ExactHit& hit) {
  const Extended bonus = bonusOf(hit.inputs);
  const FloorOutcomes& base = hit.base;
  Extended total = 0;
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    if (monotone(pair)) {
      const std::int64_t m =
          firstWhere(hit, pair, [](Single d) { return d > 0; }, guessFor(hit, pair, 0));
      const Extended mass = base.massBefore(base.count) - base.massBefore(m);
      const Extended moment = base.momentBefore(base.count) - base.momentBefore(m) + bonus * mass;
      part = moment * (1 + static_cast<Extended>(pair.blowRoll) / 100) -
             static_cast<Extended>(pair.effectiveAc) * mass;
    } else {
      for (std::int64_t k = 0; k < base.count; ++k) {
        part += base.mass(k) * static_cast<Extended>(hit.damage(pair, k));
      }
    }
    total += pair.mass * part;
  }
  return total;
}

}  // namespace

double summaryWork(const ExactHit& hit) {
  // Three quantile searches of 31 steps, the zero chance and the average.
  return pairWork(hit) * (3 * 31 + 4);
}

ExactSummary summarize(const ExactHit& hit) {
  ExactSummary s;
  bool first = true;
  for (const RollPair& pair : hit.pairs) {
    auto consider = [&](Single d) {
      if (first || d > s.maximum) s.maximum = d;
      if (first || d < s.minimum) s.minimum = d;
      first = false;
    };
    if (monotone(pair)) {
      consider(hit.damage(pair, 0));
      consider(hit.damage(pair, hit.base.count - 1));
    } else {
      for (std::int64_t k = 0; k < hit.base.count; ++k) consider(hit.damage(pair, k));
    }
  }
  const double combinations =
      static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
  s.average = combinations <= enumerationWork ? enumeratedAverage(hit) : closedFormAverage(hit);
  s.zeroChance = chanceAtMost(hit, 0);
  s.median = quantile(hit, 0.5L);
  s.tenth = quantile(hit, 0.1L);
  s.ninetieth = quantile(hit, 0.9L);
  return s;
}

namespace {

constexpr int gridCells = 4096;

// A grid step that makes the enemy's hit points a whole number of steps, a
// power of two where one will do (so whole and half damages are exact).
Extended gridStepFor(double hitPoints) {
  const Extended hp = hitPoints;
  for (int e = -20; e <= 1000; ++e) {
    const Extended step = std::ldexp(1.0L, e);
    const Extended cells = hp / step;
    if (cells > gridCells) continue;
    if (cells == std::floor(cells)) return step;
    break;
  }
  return hp / gridCells;
}

}  // namespace

double killWork(const ExactHit& hit, double hitPoints) {
  const Extended cells = std::ceil(static_cast<Extended>(hitPoints) / gridStepFor(hitPoints));
  // A step of the sums is a multiply-add, a small part of a hit evaluation;
  // 20 rounds of them over at most 4096 cells stay well inside the budget.
  return pairWork(hit) * static_cast<double>(cells + 1) + static_cast<double>(cells * cells);
}

KillChances killChances(const ExactHit& hit, double hitPoints, int maxHits, Probability enough) {
  KillChances out;
  out.gridStep = gridStepFor(hitPoints);
  const Extended h = out.gridStep;
  // Hit points as whole steps; a hit counts the whole steps it does, so a
  // kill is never claimed early.
  const auto cells = static_cast<std::size_t>(
      std::max<Extended>(1, std::ceil(static_cast<Extended>(hitPoints) / h)));
  std::vector<Probability> step(cells + 1);
  Probability below = 0;
  for (std::size_t j = 0; j < cells; ++j) {
    const Probability next = chanceBelow(hit, static_cast<Extended>(j + 1) * h);
    step[j] = std::max<Probability>(0, next - below);
    below = next;
  }
  step[cells] = std::max<Probability>(0, 1 - below);

  // Within n hits: the chance that n hits add up to the hit points or more.
  // It is summed from the mass that crosses the line at each hit rather than
  // taken as 1 minus what survives, so it never falls from one hit to the next
  // and stays exactly 0 while no n hits can be enough. Only the damages that
  // occur take part; doubles are ample for percentages.
  std::vector<std::pair<std::size_t, double>> occurring;
  for (std::size_t j = 0; j < cells; ++j) {
    if (step[j] > 0) occurring.emplace_back(j, static_cast<double>(step[j]));
  }
  // atLeast[k]: the chance that one hit does k steps or more.
  std::vector<double> atLeast(cells + 2, 0);
  for (std::size_t k = cells + 1; k-- > 0;) {
    atLeast[k] = atLeast[k + 1] + static_cast<double>(step[k]);
  }
  std::vector<double> alive(cells, 0);
  alive[0] = 1;
  double killed = 0;
  for (int n = 1; n <= maxHits; ++n) {
    std::vector<double> next(cells, 0);
    for (std::size_t s = 0; s < cells; ++s) {
      if (alive[s] == 0) continue;
      killed += alive[s] * atLeast[cells - s];
      for (const auto& [j, p] : occurring) {
        if (s + j >= cells) break;
        next[s + j] += alive[s] * p;
      }
    }
    alive.swap(next);
    out.withinHits.push_back(std::clamp<Probability>(killed, 0, 1));
    if (out.withinHits.back() >= enough) break;
  }

  // Expected hits: E(x) for x steps still to go, E = (1 + sum p_j E(x - j)) /
  // (1 - p_0), where a hit of x steps or more ends it.
  const Probability stay = step[0];
  if (stay < 1 - 1e-15L) {
    std::vector<long double> expected(cells + 1, 0);
    for (std::size_t x = 1; x <= cells; ++x) {
      long double sum = 1;
      for (const auto& [j, p] : occurring) {
        if (j >= x) break;
        if (j > 0) sum += p * expected[x - j];
      }
      expected[x] = sum / (1 - stay);
    }
    out.expectedHits = expected[cells];
  }
  return out;
}
