/*
 * Copies a hit's inputs from the record, and plays hits on rolls fixed beforehand.
 */
#include "estimator/hit_model.h"

HitInputs hitInputsOf(const EstimatorState& state, Mode mode) {
  return HitInputs{state.minDamage,    state.maxDamage,     state.strengthBonus, state.agilityBonus,
                   state.powerfulBlow, state.armorPiercing, state.enemyAc,       mode};
}

HitOutcome playHit(const HitInputs& inputs, Single r1, Single r2, Single r3) {
  const Single draws[] = {r1, r2, r3};
  int next = 0;
  // The template draws at most three times, so the index stays within the array.
  return playHit(inputs, [&] { return draws[next++]; });
}
