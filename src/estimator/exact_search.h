// Searches along the base values, shared by the exact figures of one hit and
// the kill chances. Internal to the exact analysis: callers outside it use
// exact_distribution.h and kill_chances.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "estimator/exact_distribution.h"

namespace exact_search {

// The damage is base (1 + blow / 100) - AC before its store and clamp; the
// blow roll is a whole number. With a blow roll of at least 0 every step is
// non-decreasing in the base damage. Otherwise the product is exact, and
// away from -100 the line rises (above -100) or falls (below it) by at
// least a hundredth of the gap between two base damages times the larger
// of 1 and |blow| / 100, far more than the three roundings of the 64-bit
// steps can take back where the damage is above 0 (a few parts in 2^64 of
// the base times that factor); below 0 the clamp makes it 0 either way. At
// exactly -100 the line is flat and only the roundings are left: such pairs
// are listed value by value.
inline bool rising(const RollPair& pair) { return pair.blowRoll > -100; }
inline bool falling(const RollPair& pair) { return pair.blowRoll < -100; }
inline bool monotone(const RollPair& pair) { return rising(pair) || falling(pair); }

inline double log2Count(const FloorOutcomes& base) {
  return std::log2(static_cast<double>(base.count) + 1.0) + 1.0;
}

inline Extended bonusOf(const HitInputs& inputs) {
  return static_cast<Extended>(inputs.strengthBonus) +
         (inputs.mode == Mode::bow ? static_cast<Extended>(inputs.agilityBonus) : 0);
}

// Where along a monotone pair the damage reaches t, by the straight line the
// damage follows: (base * blow) / 100 - AC + base. Only a first guess; the
// search below checks it against the model. Worked in doubles, whose whole
// number steps are far cheaper than Extended's; a guess a few values off
// past 2^53 costs a step or two of the search.
inline std::int64_t guessFor(const ExactHit& hit, const RollPair& pair, Extended t) {
  const double slope = 1 + static_cast<double>(pair.blowRoll) / 100;
  const double base = (static_cast<double>(t) + static_cast<double>(pair.effectiveAc)) / slope;
  const double k = std::ceil(base - static_cast<double>(bonusOf(hit.inputs)) -
                             static_cast<double>(hit.base.first));
  if (!(k > 0)) return 0;
  if (k >= static_cast<double>(hit.base.count)) return hit.base.count;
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

// The base values [begin, end) of a monotone pair where pred(damage) holds,
// for a predicate that turns from false to true once as the damage rises:
// a tail of the values where the damage rises with the base, a head where
// it falls.
struct Span {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};

template <class Pred>
Span spanWhere(const ExactHit& hit, const RollPair& pair, Pred pred, std::int64_t guess) {
  if (rising(pair)) return Span{firstWhere(hit, pair, pred, guess), hit.base.count};
  const std::int64_t end = firstIndex(
      0, hit.base.count, [&](std::int64_t k) { return !pred(hit.damage(pair, k)); }, guess);
  return Span{0, end};
}

// The chance of a span and of the rest, each from its own end of the
// interval, so that an empty side is exactly 0.
inline Probability massIn(const FloorOutcomes& base, const Span& s) {
  return s.begin == 0 ? base.massBefore(s.end) : base.massFrom(s.begin);
}
inline Probability massOut(const FloorOutcomes& base, const Span& s) {
  return s.begin == 0 ? base.massFrom(s.end) : base.massBefore(s.begin);
}

// The smallest and the largest hit.
struct Extremes {
  Single minimum = 0;
  Single maximum = 0;
};

Extremes extremesOf(const ExactHit& hit);

}  // namespace exact_search
