// The exact distribution of one hit when the three rolls are ideal uniform
// values in [0, 1): every rolled base value, powerful-blow roll and
// armour-piercing roll has the probability of the interval of rolls that
// gives it, and every damage is the hit model's own (same stores, floors and
// clamps). Only the rolls differ from a run.
//
// The base value is never enumerated unless it has to be: for a fixed blow
// roll (at least 0) and effective AC the damage never falls as the base rises,
// so "how likely is a hit below t" is a binary search over the base values,
// whose probabilities are known in closed form. Works for damage ranges of
// millions with blow and piercing in the thousands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "estimator/hit_model.h"
#include "numerics/arithmetic.h"

using Probability = long double;

// The values floor(start + span * r) for r uniform in [0, 1): the whole
// numbers first, first + 1, ..., first + count - 1, with the probability of
// each the length of its part of the interval over |span|.
struct FloorOutcomes {
  Extended first = 0;
  std::int64_t count = 1;
  Extended low = 0;  // the interval of start + span * r
  Extended high = 0;
  Extended width = 0;  // |span|; 0 when the value is fixed

  Extended value(std::int64_t i) const { return first + static_cast<Extended>(i); }
  // Probability of the values first .. first + m - 1.
  Probability massBefore(std::int64_t m) const;
  // Probability of the values first + m .. first + count - 1, from the top of
  // the interval (not 1 minus the rest, which leaves rounding residue).
  Probability massFrom(std::int64_t m) const;
  Probability mass(std::int64_t i) const { return massBefore(i + 1) - massBefore(i); }
  // Sum of probability x value over the values first .. first + m - 1.
  Extended momentBefore(std::int64_t m) const;
};

// nullopt when the values are too many or too large to count exactly.
std::optional<FloorOutcomes> floorOutcomes(Extended start, Extended span);

// A blow roll and an effective AC that occur together, and how likely.
struct RollPair {
  Single blowRoll = 0;
  Single effectiveAc = 0;
  Probability mass = 0;
};

struct ExactHit {
  HitInputs inputs;
  FloorOutcomes base;           // the rolled part of the base damage
  std::vector<RollPair> pairs;  // equal effective ACs merged

  // The stored base damage of rolled value number k.
  Single baseDamage(std::int64_t k) const;
  Single damage(const RollPair& pair, std::int64_t k) const;
};

// How much work a question about the distribution may cost before it is
// refused: hit evaluations as a search makes them (about 12 ns each on an
// idle machine of 2024), about a second's worth. The work functions count
// dearer steps at their measured price in these units.
constexpr double exactWorkBudget = 7.5e7;

// nullopt when the input cannot be worked out within the budget (or its
// values are beyond what the model can store).
std::optional<ExactHit> analyseHit(const HitInputs& inputs);

// What analyseHit would make of the inputs, counted without making it, for
// the cost rules: a handful of operations whatever the rolls.
struct HitShape {
  FloorOutcomes base;
  FloorOutcomes blow;
  FloorOutcomes pierce;
  std::int64_t blowRolls = 1;
  // At most this many effective ACs: one per piercing roll that leaves some
  // armour, and one for all those that leave none.
  std::int64_t armours = 1;
  // Pairs whose blow roll is -100, listed base value by base value.
  std::int64_t listedPairs = 0;
  // More pairs than analyseHit lists: it refuses the inputs.
  bool tooManyPairs = false;
  double pairs() const { return static_cast<double>(blowRolls) * static_cast<double>(armours); }
};

// nullopt where analyseHit would refuse the inputs for their values.
std::optional<HitShape> hitShape(const HitInputs& inputs);

// Whether every hit of inputs of this shape is 0: the largest damage any
// roll could give (at the ends of the base values and blow rolls, with the
// least armour) is below 0 by more than the roundings of its steps.
bool neverHurts(const HitInputs& inputs, const HitShape& shape);

// The one damage of inputs whose every roll has one outcome (the same base
// value, blow roll and piercing roll whatever the draws), worked out as the
// hit model does, however large; nullopt when the rolls have more. Its
// Overflow is the hit model's (a ProgramEnd).
std::optional<Single> onlyDamage(const HitInputs& inputs);

// What analyseHit and summarize cost for inputs of this shape, as
// summaryWork counts them for the analysis itself.
double analysisWork(const HitShape& shape);
double summaryWork(const HitShape& shape, std::size_t percentiles = 0);

// P(damage < t) and P(damage <= t), as the share of the total mass, so that
// they are exactly 0 and 1 where no damage lies on the other side.
Probability chanceBelow(const ExactHit& hit, Extended t);
Probability chanceAtMost(const ExactHit& hit, Extended t);

// The smallest damage d with P(damage <= d) >= q, for 0 < q <= 1.
Single quantile(const ExactHit& hit, Probability q);

struct ExactSummary {
  Extended average = 0;
  Extended sd = 0;  // standard deviation, as standardDeviation

  // Decimals of the average that are certain; fewer than 2 only where the
  // average is summed in closed form and the rounding of the hits to a
  // Single could move the second decimal.
  int averageDecimals = 2;
  Probability zeroChance = 0;
  Single median = 0;
  Single tenth = 0;
  Single ninetieth = 0;
  Single maximum = 0;
  Single minimum = 0;
  std::vector<Single> percentiles;  // quantile of each chance asked for
};

// The summary's average alone, the same value, without the work of the
// rest (a map of many set-ups needs only that).
Extended summaryAverage(const ExactHit& hit);

// Cost of the summary in hit evaluations, to be checked against the budget.
double summaryWork(const ExactHit& hit, std::size_t percentiles = 0);
// The summary, with the quantiles of `percentiles` (chances in (0, 1]) as
// well, from the same sums: cheaper than asking quantiles separately.
ExactSummary summarize(const ExactHit& hit, const std::vector<Probability>& percentiles = {});

// The standard deviation of one hit's damage: summed over every combination
// where that is cheap (as the average), else in closed form like the
// average, to within the rounding of the hits to a Single left out there.
Extended standardDeviation(const ExactHit& hit);

// quantile for each of `qs`, read off the sorted list of every damage where
// that is cheap; the same answers.
std::vector<Single> quantiles(const ExactHit& hit, const std::vector<Probability>& qs);
// Cost of quantiles for `n` values of q, in hit evaluations.
double quantilesWork(const ExactHit& hit, std::size_t n);

// The exact average, by enumerating every combination: only for small inputs
// (tests, and the summary when that is cheap).
Extended enumeratedAverage(const ExactHit& hit);

// The average in closed form, for inputs with too many combinations to sum
// one by one; `bound` is how far the rounding of each hit to a Single, left
// out, can move it.
Extended closedFormAverage(const ExactHit& hit, Extended& bound);
