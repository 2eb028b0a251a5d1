#include "figures/hit_spread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Below this many combinations every one is summed.
constexpr double enumerationLimit = 2e7;

double combinationsOf(const ExactHit& hit) {
  return static_cast<double>(hit.pairs.size()) * static_cast<double>(hit.base.count);
}

bool monotone(const RollPair& pair) { return pair.blowRoll >= 0; }

}  // namespace

long double enumeratedSpread(const ExactHit& hit) {
  const Extended mean = enumeratedAverage(hit);
  Extended total = 0;
  Probability mass = 0;
  for (const RollPair& pair : hit.pairs) {
    Extended part = 0;
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      const Extended d = static_cast<Extended>(hit.damage(pair, k)) - mean;
      part += hit.base.mass(k) * d * d;
    }
    total += pair.mass * part;
    mass += pair.mass;
  }
  return std::sqrt(std::max<Extended>(0, total / mass));
}

namespace {

// Mass, first and second moment of y = base value + bonus over a stretch of
// base values.
struct Moments {
  Extended m0 = 0;
  Extended m1 = 0;
  Extended m2 = 0;
};

Extended bonusOf(const HitInputs& inputs) {
  return static_cast<Extended>(inputs.strengthBonus) +
         (inputs.mode == Mode::bow ? static_cast<Extended>(inputs.agilityBonus) : 0);
}

// Base values a .. b - 1. Every value but the two at the ends of the range
// takes a whole unit of the roll interval; the ends take what is left.
Moments momentsOf(const FloorOutcomes& base, Extended bonus, std::int64_t a, std::int64_t b) {
  Moments out;
  if (a >= b) return out;
  const Extended z0 = base.first + bonus;
  auto add = [&](std::int64_t k, Extended w) {
    const Extended y = z0 + static_cast<Extended>(k);
    out.m0 += w;
    out.m1 += w * y;
    out.m2 += w * y * y;
  };
  if (base.count == 1) {
    add(0, 1);
    return out;
  }
  const Extended unit = 1 / base.width;
  // The whole-unit sums over a .. b - 1, then the ends put right.
  const Extended n = static_cast<Extended>(b - a);
  const Extended ka = static_cast<Extended>(a);
  const Extended kb = static_cast<Extended>(b);
  const Extended sumK = (ka + kb - 1) * n / 2;
  auto squares = [](Extended x) { return (x - 1) * x * (2 * x - 1) / 6; };  // 0^2 .. (x-1)^2
  const Extended sumK2 = squares(kb) - squares(ka);
  out.m0 = unit * n;
  out.m1 = unit * (n * z0 + sumK);
  out.m2 = unit * (n * z0 * z0 + 2 * z0 * sumK + sumK2);
  if (a == 0) add(0, base.massBefore(1) - unit);
  if (b == base.count) add(base.count - 1, base.massFrom(base.count - 1) - unit);
  return out;
}

// First base value whose damage is above 0 along a monotone pair.
std::int64_t firstHurting(const ExactHit& hit, const RollPair& pair) {
  std::int64_t low = 0;
  std::int64_t high = hit.base.count;
  while (low < high) {
    const std::int64_t mid = low + (high - low) / 2;
    if (hit.damage(pair, mid) > 0) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

}  // namespace

long double closedFormSpread(const ExactHit& hit) {
  const Extended bonus = bonusOf(hit.inputs);
  Extended first = 0;
  Extended second = 0;
  Probability mass = 0;
  for (const RollPair& pair : hit.pairs) {
    Extended p1 = 0;
    Extended p2 = 0;
    if (monotone(pair)) {
      // Above the clamp the damage is y * (1 + blow / 100) - AC.
      const Moments m = momentsOf(hit.base, bonus, firstHurting(hit, pair), hit.base.count);
      const Extended c = 1 + static_cast<Extended>(pair.blowRoll) / 100;
      const Extended ac = pair.effectiveAc;
      p1 = c * m.m1 - ac * m.m0;
      p2 = c * c * m.m2 - 2 * c * ac * m.m1 + ac * ac * m.m0;
    } else {
      for (std::int64_t k = 0; k < hit.base.count; ++k) {
        const Extended d = hit.damage(pair, k);
        p1 += hit.base.mass(k) * d;
        p2 += hit.base.mass(k) * d * d;
      }
    }
    first += pair.mass * p1;
    second += pair.mass * p2;
    mass += pair.mass;
  }
  const Extended mean = first / mass;
  return std::sqrt(std::max<Extended>(0, second / mass - mean * mean));
}

long double hitSpread(const ExactHit& hit) {
  if (combinationsOf(hit) <= enumerationLimit) return enumeratedSpread(hit);
  return closedFormSpread(hit);
}

double spreadWork(const ExactHit& hit) {
  const double combinations = combinationsOf(hit);
  if (combinations <= enumerationLimit) return 2 * combinations;
  double work = 0;
  const double search = std::log2(static_cast<double>(hit.base.count) + 1.0) + 1.0;
  for (const RollPair& pair : hit.pairs) {
    work += monotone(pair) ? search : static_cast<double>(hit.base.count);
  }
  return work;
}
