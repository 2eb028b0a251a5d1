// The bonuses a form derives from its answers. The forms and every other way
// of entering a set-up go through these, so a set-up means the same hit
// whichever way it was entered.
#pragma once

#include "estimator/estimator_state.h"
#include "numerics/arithmetic.h"

// (value - requirement) / divisor in Extended, stored once. With Single
// operands and a divisor of 5 or more the store never overflows.
Single formBonus(Single value, Single requirement, Extended divisor);

// The weapon form divides by 5, the bow form by 10 (strength and agility).
Extended strengthDivisor(Mode mode);
inline constexpr Extended agilityDivisor = 10;

// strengthBonus, and in bow mode agilityBonus, from the record's answers.
void enterBonuses(EstimatorState& state, Mode mode);
