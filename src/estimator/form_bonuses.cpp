/*
 * Turns the record's boosted and required stats into bonuses written back to that same record.
 */
#include "estimator/form_bonuses.h"

Single formBonus(Single value, Single requirement, Extended divisor) {
  // A value short of the requirement gives a negative quotient: (50 - 60) / 5 = -2.
  return storeSingle((static_cast<Extended>(value) - static_cast<Extended>(requirement)) / divisor,
                     ErrorSite::formBonus);
}

Extended strengthDivisor(Mode mode) { return mode == Mode::bow ? 10 : 5; }

void enterBonuses(EstimatorState& state, Mode mode) {
  state.strengthBonus =
      formBonus(state.boostedStrength, state.requiredStrength, strengthDivisor(mode));
  // In any other mode agilityBonus keeps its earlier value.
  if (mode == Mode::bow) {
    state.agilityBonus = formBonus(state.boostedAgility, state.requiredAgility, agilityDivisor);
  }
}
