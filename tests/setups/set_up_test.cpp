/*
 * Checks the lookups between set-up fields or modes and their names, and that a set-up given as
 * values means the same as its answers typed into a form. The typed path runs a form over scripted
 * keys and leaves an EstimatorState, while the value path fills one through enterAnswers. The two
 * are then compared as bonuses, as set-ups and as hit inputs.
 */
#include "setups/set_up.h"

#include <gtest/gtest.h>

#include <string>

#include "estimator/input_forms.h"
#include "support/fakes.h"

namespace {

// The answers typed into the mode's form, one line each.
EstimatorState answeredForm(Mode mode, const std::string& script) {
  // The console keeps pointers to the sink and the keys, so both must outlive the form's run.
  StringSink sink;
  ScriptedKeys keys(script);
  Console console = redirectedConsole(sink, &keys);
  EstimatorState state{};
  if (mode == Mode::weapon) {
    WeaponForm::run(console, state);
  } else {
    BowForm::run(console, state);
  }
  return state;
}

TEST(SetUpNames, EveryFieldAndModeReadsBackFromItsName) {
  for (int i = 0; i < setUpFieldCount; ++i) {
    const auto field = static_cast<SetUpField>(i);
    EXPECT_EQ(fieldNamed(fieldName(field)), field) << fieldName(field);
  }
  EXPECT_EQ(fieldName(SetUpField::reqStr), "req-str");
  EXPECT_FALSE(fieldNamed("strength"));
  EXPECT_EQ(modeNamed("bow"), Mode::bow);
  EXPECT_FALSE(modeNamed("Bow"));
  // A weapon lacks agi and req-agi, hence 9 - 2 = 7.
  EXPECT_EQ(fieldsOf(Mode::weapon).size(), 7u);
  EXPECT_EQ(fieldsOf(Mode::bow).size(), 9u);
  EXPECT_FALSE(modeHasField(Mode::weapon, SetUpField::agi));
  EXPECT_TRUE(modeHasField(Mode::bow, SetUpField::reqAgi));
}

// A set-up entered as values and the same answers typed into the form make
// the same record, bonuses and all.
TEST(SetUpValue, MeansWhatTheFormMeans) {
  struct Case {
    Mode mode;
    std::string typed;
    ::SetUp setUp;
  };
  // A weapon's form takes seven answers, but its values still fill nine places: 0 stands second
  // and sixth, where a bow has agi and req-agi. The typed 12.5 is thus the third value, not the
  // second.
  const Case cases[] = {
      {Mode::weapon,
       "43\r12.5\r20\r40\r7\r30\r4\r",
       {Mode::weapon, {43, 0, 12.5f, 20, 40, 0, 7, 30, 4}}},
      {Mode::bow,
       "61\r-7.3\r3\r9\r0.1\r-20\r35\r0\r2\r",
       {Mode::bow, {61, -7.3f, 3, 9, 0.1f, -20, 35, 0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const EstimatorState typed = answeredForm(c.mode, c.typed);
    EstimatorState entered;
    enterAnswers(c.setUp, entered);
    EXPECT_EQ(entered.strengthBonus, typed.strengthBonus);
    EXPECT_EQ(entered.agilityBonus, typed.agilityBonus);
    EXPECT_EQ(setUpOf(typed, c.mode), c.setUp);
    const HitInputs a = hitInputsOf(c.setUp);
    const HitInputs b = hitInputsOf(typed, c.mode);
    EXPECT_EQ(a.strengthBonus, b.strengthBonus);
    EXPECT_EQ(a.agilityBonus, b.agilityBonus);
    EXPECT_EQ(a.minDamage, b.minDamage);
    EXPECT_EQ(a.maxDamage, b.maxDamage);
    EXPECT_EQ(a.powerfulBlow, b.powerfulBlow);
    EXPECT_EQ(a.armorPiercing, b.armorPiercing);
    EXPECT_EQ(a.enemyAc, b.enemyAc);
    EXPECT_EQ(a.mode, b.mode);
  }
}

}  // namespace
