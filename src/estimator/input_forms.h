// The questions asked after the mode menu, and the bonuses derived from the
// answers. Every answer is taken as typed: no range is checked.
#pragma once

#include "console/console.h"
#include "estimator/estimator_state.h"

// Seven questions; strengthBonus = (boostedStrength - requiredStrength) / 5.
struct WeaponForm {
  static void run(Console& console, EstimatorState& state);
};

// Nine questions; strengthBonus = (boostedStrength - requiredStrength) / 10,
// then agilityBonus = (boostedAgility - requiredAgility) / 10.
struct BowForm {
  static void run(Console& console, EstimatorState& state);
};
