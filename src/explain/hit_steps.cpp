/*
 * Takes one set-up's hit apart into the values the printers show. hitSteps first gets the exact
 * figures, then the analysed hit and the outcomes of the blow and piercing rolls, and gives up
 * with a reason if one of them is missing. It then goes over the roll pairs, once for the range
 * and mean of the effective armour class and, where 0 damage is possible, once more for the base
 * damages that still give 0.
 */
#include "explain/hit_steps.h"

#include <algorithm>
#include <cmath>

#include "estimator/exact_distribution.h"

namespace {

// floor(start + span x roll) + shift for a roll uniform in [0, 1).
RollRange rangeOf(const FloorOutcomes& values, double shift) {
  // The ends are simply the first and last outcome, which relies on the values rising with their
  // index and on there being at least one.
  RollRange r;
  r.low = static_cast<double>(values.value(0)) + shift;
  r.high = static_cast<double>(values.value(values.count - 1)) + shift;
  r.count = static_cast<double>(values.count);
  long double mean = 0;
  const Probability first = values.mass(0);
  for (std::int64_t i = 0; i < values.count; ++i) {
    const Probability m = values.mass(i);
    mean += m * (values.value(i) + shift);
    // Masses that should be equal can differ by rounding, so a gap of up to 1e-12 from the first
    // still counts as even.
    if (std::fabs(static_cast<double>(m - first)) > 1e-12) r.even = false;
  }
  r.mean = static_cast<double>(mean);
  return r;
}

// The first rolled value whose damage with this pair is above 0; count
// when there is none. The damage rises with the base for a blow roll
// above -100, which the caller has checked.
std::int64_t firstHurting(const ExactHit& hit, const RollPair& pair) {
  // Everything below `low` is known to give 0 and everything from `high` on to hurt. With 8 values
  // of which the first 3 give 0, mid 4 sets high to 4, mid 2 sets low to 3, mid 3 sets high to 3,
  // and 3 is returned.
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

std::optional<HitSteps> hitSteps(const SetUp& setUp, const FigureRequest& request,
                                 std::string& why) {
  const std::optional<HitFigures> figures = hitFigures(setUp, request, why);
  if (!figures) return std::nullopt;
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  const auto blowValues = floorOutcomes(0, setUp[SetUpField::blow]);
  const auto pierceValues = floorOutcomes(0, setUp[SetUpField::pierce]);
  if (!hit || !blowValues || !pierceValues) {
    why = "its rolls are too many to take apart";
    return std::nullopt;
  }
  HitSteps steps;
  steps.setUp = setUp;
  steps.inputs = hit->inputs;
  steps.figures = *figures;
  steps.rolled = rangeOf(hit->base, 0);
  steps.lowestBase = hit->baseDamage(0);
  steps.highestBase = hit->baseDamage(hit->base.count - 1);
  steps.blow = rangeOf(*blowValues, 1);
  steps.pierce = rangeOf(*pierceValues, 1);

  bool rising = true;
  long double meanAc = 0;
  Probability gone = 0;
  Probability total = 0;
  steps.lowestAc = hit->pairs.front().effectiveAc;
  steps.highestAc = steps.lowestAc;
  for (const RollPair& pair : hit->pairs) {
    steps.lowestAc = std::min(steps.lowestAc, pair.effectiveAc);
    steps.highestAc = std::max(steps.highestAc, pair.effectiveAc);
    meanAc += pair.mass * pair.effectiveAc;
    total += pair.mass;
    if (pair.effectiveAc == 0) gone += pair.mass;
    // One pair with a blow roll of -100 or less is enough to skip the search below, since it needs
    // damage that rises with the base; both zero bounds then stay empty.
    rising = rising && pair.blowRoll > -100;
  }
  // Dividing by the summed mass keeps this a true weighted mean even where the masses do not add
  // up to exactly 1.
  steps.meanAc = static_cast<double>(meanAc / total);
  steps.acGoneChance = static_cast<double>(gone / total);
  if (rising && figures->zeroChance > 0) {
    for (const RollPair& pair : hit->pairs) {
      const std::int64_t k = firstHurting(*hit, pair);
      // Even the lowest base hurts with this pair, so it has no base k - 1 that gives 0.
      if (k == 0) continue;
      const Single base = hit->baseDamage(k - 1);
      if (!steps.largestZeroBase || base > *steps.largestZeroBase) steps.largestZeroBase = base;
      if (!steps.lowestZeroAc || pair.effectiveAc < *steps.lowestZeroAc) {
        steps.lowestZeroAc = pair.effectiveAc;
      }
    }
  }
  return steps;
}
