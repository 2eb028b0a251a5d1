#include "estimator/input_forms.h"

#include <string_view>

#include "console/line_input.h"
#include "console/screen.h"

namespace {

// One question: the answer, then a blank line. `where` is the line of the
// question in the form, so that each question is told apart in an error
// report.
Single ask(Console& console, std::string_view prompt, ErrorLocation where = ERROR_LOCATION_HERE) {
  const Single answer = askSingle(console, prompt, where);
  printItem(console.screen, "", Separator::LineEnd);
  return answer;
}

// (value - requirement) / divisor in Extended, stored once.
Single bonusOf(Single value, Single requirement, Extended divisor) {
  return storeSingle((static_cast<Extended>(value) - static_cast<Extended>(requirement)) /
                     divisor);
}

}  // namespace

void WeaponForm::run(Console& console, EstimatorState& state) {
  state.boostedStrength = ask(console, "Input your boosted Strength: ");
  state.minDamage = ask(console, "Input your weapons min damage: ");
  state.maxDamage = ask(console, "Input your weapons max damage: ");
  state.requiredStrength = ask(console, "Input required strength to wield your weapon: ");
  state.enemyAc = ask(console, "Input your enemys AC: ");
  state.powerfulBlow = ask(console, "Input your powerfull blow: ");
  state.armorPiercing = ask(console, "input your armor piercing: ");
  state.strengthBonus = bonusOf(state.boostedStrength, state.requiredStrength, 5);
}

void BowForm::run(Console& console, EstimatorState& state) {
  state.boostedStrength = ask(console, "Input your boosted strength: ");
  state.boostedAgility = ask(console, "Input your boosted agility: ");
  state.minDamage = ask(console, "Input your weapons min damage: ");
  state.maxDamage = ask(console, "Input your weapons max damage: ");
  state.requiredStrength = ask(console, "Input required strength to strech your bow: ");
  state.requiredAgility = ask(console, "Input required agility to strech your bow: ");
  state.enemyAc = ask(console, "Input your enemys AC: ");
  state.powerfulBlow = ask(console, "Input your powerfull blow: ");
  state.armorPiercing = ask(console, "input your armor piercing: ");
  state.strengthBonus = bonusOf(state.boostedStrength, state.requiredStrength, 10);
  state.agilityBonus = bonusOf(state.boostedAgility, state.requiredAgility, 10);
}
