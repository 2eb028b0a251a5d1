/*
 * Fills the estimator's state from the console, one prompt at a time, for either of two sets of
 * questions. Each answer goes into its field before the next prompt appears, so the fields fill in
 * prompt order. The bonuses come last because they are computed from the stored answers.
 */
#include "estimator/input_forms.h"

#include <string_view>

#include "console/line_input.h"
#include "console/screen.h"

namespace {

// One question: the answer, then a blank line. Each question is a site of
// its own, so that an error report tells them apart.
Single ask(Console& console, std::string_view prompt, ErrorSite site) {
  // The answer is held while the blank line is printed, so the caller's field is assigned only
  // after both steps.
  const Single answer = askSingle(console, prompt, site);
  printItem(console.screen, "", Separator::LineEnd);
  return answer;
}

// (value - requirement) / divisor in Extended, stored once.
Single bonusOf(Single value, Single requirement, Extended divisor) {
  // Widening both operands first keeps the difference from being rounded to a Single before the
  // division. The callers pass 5 or 10, so the divisor is never zero.
  return storeSingle((static_cast<Extended>(value) - static_cast<Extended>(requirement)) / divisor,
                     ErrorSite::formBonus);
}

}  // namespace

// Leaves the agility fields of the state as they were.
void WeaponForm::run(Console& console, EstimatorState& state) {
  state.boostedStrength = ask(console, "Input your boosted Strength: ", ErrorSite::weaponStrength);
  state.minDamage = ask(console, "Input your weapons min damage: ", ErrorSite::weaponMinDamage);
  state.maxDamage = ask(console, "Input your weapons max damage: ", ErrorSite::weaponMaxDamage);
  state.requiredStrength = ask(
      console, "Input required strength to wield your weapon: ", ErrorSite::weaponRequiredStrength);
  state.enemyAc = ask(console, "Input your enemys AC: ", ErrorSite::weaponEnemyAc);
  state.powerfulBlow = ask(console, "Input your powerfull blow: ", ErrorSite::weaponPowerfulBlow);
  state.armorPiercing = ask(console, "input your armor piercing: ", ErrorSite::weaponArmorPiercing);
  // No clamp here: strength 30 against a required 40 gives -10 / 5 = -2.
  state.strengthBonus = bonusOf(state.boostedStrength, state.requiredStrength, 5);
}

void BowForm::run(Console& console, EstimatorState& state) {
  state.boostedStrength = ask(console, "Input your boosted strength: ", ErrorSite::bowStrength);
  state.boostedAgility = ask(console, "Input your boosted agility: ", ErrorSite::bowAgility);
  state.minDamage = ask(console, "Input your weapons min damage: ", ErrorSite::bowMinDamage);
  state.maxDamage = ask(console, "Input your weapons max damage: ", ErrorSite::bowMaxDamage);
  state.requiredStrength =
      ask(console, "Input required strength to strech your bow: ", ErrorSite::bowRequiredStrength);
  state.requiredAgility =
      ask(console, "Input required agility to strech your bow: ", ErrorSite::bowRequiredAgility);
  state.enemyAc = ask(console, "Input your enemys AC: ", ErrorSite::bowEnemyAc);
  state.powerfulBlow = ask(console, "Input your powerfull blow: ", ErrorSite::bowPowerfulBlow);
  state.armorPiercing = ask(console, "input your armor piercing: ", ErrorSite::bowArmorPiercing);
  // The same 10 points of surplus strength that give 2 in the other form give 1 here. Both bonuses
  // report under ErrorSite::formBonus, so the site alone doesn't tell them apart.
  state.strengthBonus = bonusOf(state.boostedStrength, state.requiredStrength, 10);
  state.agilityBonus = bonusOf(state.boostedAgility, state.requiredAgility, 10);
}
