#include "estimator/estimator_state.h"

void resetEstimatorState(EstimatorState& state) {
  // Assigned field by field rather than re-created: the record is the one the
  // dialogue owns for the whole run.
  state.hitTable.fill(0);
  state.boostedStrength = state.boostedAgility = 0;
  state.minDamage = state.maxDamage = 0;
  state.requiredStrength = state.requiredAgility = 0;
  state.enemyAc = state.powerfulBlow = state.armorPiercing = 0;
  state.strengthBonus = state.agilityBonus = 0;
  state.baseDamage = state.blowRoll = state.pierceRoll = 0;
  state.effectiveAc = state.hitDamage = state.totalDamage = 0;
  state.averageDamage = 0;
  state.maximumDamage = state.minimumDamage = 0;
  state.modeAnswer.clear();
  state.againAnswer.clear();
}
