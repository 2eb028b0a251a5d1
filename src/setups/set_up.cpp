/*
 * Maps the fields of a set-up to their written names, says which fields each mode has, and carries
 * a set-up into and out of the estimator's record. enterAnswers and setUpOf mirror each other, so
 * a field copied in one must be copied in the other. hitInputsOf goes straight from a set-up to
 * the inputs of one hit, working out the bonuses without a record.
 */
#include "setups/set_up.h"

#include "estimator/form_bonuses.h"

namespace {

// In the order of SetUpField, whose values are the indexes here: fieldName reads by index and
// fieldNamed casts the index back, so a new field needs its name at the same place.
constexpr std::array<std::string_view, setUpFieldCount> names = {
    "str", "agi", "min", "max", "req-str", "req-agi", "ac", "blow", "pierce"};

constexpr std::array weaponFields = {SetUpField::str,    SetUpField::min, SetUpField::max,
                                     SetUpField::reqStr, SetUpField::ac,  SetUpField::blow,
                                     SetUpField::pierce};
constexpr std::array bowFields = {SetUpField::str, SetUpField::agi,    SetUpField::min,
                                  SetUpField::max, SetUpField::reqStr, SetUpField::reqAgi,
                                  SetUpField::ac,  SetUpField::blow,   SetUpField::pierce};

}  // namespace

std::string_view fieldName(SetUpField field) { return names[static_cast<int>(field)]; }

std::optional<SetUpField> fieldNamed(std::string_view name) {
  for (int i = 0; i < setUpFieldCount; ++i) {
    if (names[i] == name) return static_cast<SetUpField>(i);
  }
  return std::nullopt;
}

std::string_view modeName(Mode mode) { return mode == Mode::bow ? "bow" : "weapon"; }

std::optional<Mode> modeNamed(std::string_view name) {
  if (name == "weapon") return Mode::weapon;
  if (name == "bow") return Mode::bow;
  return std::nullopt;
}

std::span<const SetUpField> fieldsOf(Mode mode) {
  if (mode == Mode::bow) return bowFields;
  return weaponFields;
}

bool modeHasField(Mode mode, SetUpField field) {
  // States the same rule as weaponFields and bowFields, so a change to those lists must be made
  // here too.
  return mode == Mode::bow || (field != SetUpField::agi && field != SetUpField::reqAgi);
}

void enterAnswers(const SetUp& setUp, EstimatorState& state) {
  // The reset comes first because a weapon does not set the agility members below. enterBonuses
  // comes last, as the record is all it has to work from.
  resetEstimatorState(state);
  state.boostedStrength = setUp[SetUpField::str];
  state.minDamage = setUp[SetUpField::min];
  state.maxDamage = setUp[SetUpField::max];
  state.requiredStrength = setUp[SetUpField::reqStr];
  state.enemyAc = setUp[SetUpField::ac];
  state.powerfulBlow = setUp[SetUpField::blow];
  state.armorPiercing = setUp[SetUpField::pierce];
  if (setUp.mode == Mode::bow) {
    state.boostedAgility = setUp[SetUpField::agi];
    state.requiredAgility = setUp[SetUpField::reqAgi];
  }
  enterBonuses(state, setUp.mode);
}

SetUp setUpOf(const EstimatorState& state, Mode mode) {
  // For a weapon, agi and reqAgi keep their 0 whatever the record holds, so leftover agility
  // cannot make two equal weapons compare as different.
  SetUp setUp;
  setUp.mode = mode;
  setUp[SetUpField::str] = state.boostedStrength;
  setUp[SetUpField::min] = state.minDamage;
  setUp[SetUpField::max] = state.maxDamage;
  setUp[SetUpField::reqStr] = state.requiredStrength;
  setUp[SetUpField::ac] = state.enemyAc;
  setUp[SetUpField::blow] = state.powerfulBlow;
  setUp[SetUpField::pierce] = state.armorPiercing;
  if (mode == Mode::bow) {
    setUp[SetUpField::agi] = state.boostedAgility;
    setUp[SetUpField::reqAgi] = state.requiredAgility;
  }
  return setUp;
}

HitInputs hitInputsOf(const SetUp& setUp) {
  HitInputs inputs;
  inputs.mode = setUp.mode;
  inputs.minDamage = setUp[SetUpField::min];
  inputs.maxDamage = setUp[SetUpField::max];
  inputs.powerfulBlow = setUp[SetUpField::blow];
  inputs.armorPiercing = setUp[SetUpField::pierce];
  inputs.enemyAc = setUp[SetUpField::ac];
  inputs.strengthBonus =
      formBonus(setUp[SetUpField::str], setUp[SetUpField::reqStr], strengthDivisor(setUp.mode));
  if (setUp.mode == Mode::bow) {
    inputs.agilityBonus =
        formBonus(setUp[SetUpField::agi], setUp[SetUpField::reqAgi], agilityDivisor);
  }
  return inputs;
}
