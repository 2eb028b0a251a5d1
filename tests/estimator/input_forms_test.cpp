/*
 * Runs the weapon and bow question forms on scripted keys, then checks the prompts shown and the
 * values stored in the estimator state. Answers are matched to questions by position alone, so
 * each script must follow its form's order. After the answers, the forms derive bonuses from the
 * gap between boosted and required attributes, with a different divisor for each form.
 */
#include "estimator/input_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"

namespace {

std::string lines(std::initializer_list<const char*> answers) {
  std::string script;
  // The carriage return stands for Enter, so an empty string is a question answered with Enter
  // alone.
  for (const char* a : answers) script += std::string(a) + "\r";
  return script;
}

TEST(WeaponForm, AsksSevenQuestionsInOrderAndDerivesTheBonus) {
  StringSink sink;
  ScriptedKeys keys(lines({"50", "12.5", "20", "40", "7", "30", "4"}));
  Console console = redirectedConsole(sink, &keys);
  EstimatorState state{};
  WeaponForm::run(console, state);
  // The typed answers appear here because the console echoes them; each is followed by a line end
  // and a blank row.
  EXPECT_EQ(sink.bytes(),
            "Input your boosted Strength: 50\r\n\r\n"
            "Input your weapons min damage: 12.5\r\n\r\n"
            "Input your weapons max damage: 20\r\n\r\n"
            "Input required strength to wield your weapon: 40\r\n\r\n"
            "Input your enemys AC: 7\r\n\r\n"
            "Input your powerfull blow: 30\r\n\r\n"
            "input your armor piercing: 4\r\n\r\n");
  EXPECT_EQ(state.boostedStrength, 50);
  EXPECT_EQ(state.minDamage, 12.5f);
  EXPECT_EQ(state.maxDamage, 20);
  EXPECT_EQ(state.requiredStrength, 40);
  EXPECT_EQ(state.enemyAc, 7);
  EXPECT_EQ(state.powerfulBlow, 30);
  EXPECT_EQ(state.armorPiercing, 4);
  // (50 - 40) / 5 = 2. A weapon asks nothing about agility, so that bonus stays 0.
  EXPECT_EQ(state.strengthBonus, 2);
  EXPECT_EQ(state.agilityBonus, 0);
}

TEST(WeaponForm, BonusesAreFormedInExtendedAndStoredOnce) {
  struct Case {
    const char* strength;
    const char* required;
    Single bonus;
  };
  // A gap of 3 gives 3 / 5, rounded once to the Single nearest 0.6. In the last case the gap is
  // 6e38, above the Single limit of about 3.4e38, yet a fifth of it, 1.2e38, fits.
  const Case cases[] = {
      {"43", "40", 0.6f},
      {"40", "43", -0.6f},
      {"", "", 0},
      // The difference is beyond the Single range but is only held, never stored.
      {"3E38", "-3E38", static_cast<Single>((3e38L + 3e38L) / 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    StringSink sink;
    // Strength is the first question and required strength the fourth; the other five get empty
    // answers and play no part in the bonus.
    ScriptedKeys keys(lines({c.strength, "", "", c.required, "", "", ""}));
    Console console = redirectedConsole(sink, &keys);
    EstimatorState state{};
    WeaponForm::run(console, state);
    EXPECT_EQ(state.strengthBonus, c.bonus);
  }
}

TEST(BowForm, AsksNineQuestionsAndDerivesBothBonuses) {
  StringSink sink;
  ScriptedKeys keys(lines({"40", "70", "1", "6", "50", "60", "3", "10", "2"}));
  Console console = redirectedConsole(sink, &keys);
  EstimatorState state{};
  BowForm::run(console, state);
  EXPECT_EQ(sink.bytes(),
            "Input your boosted strength: 40\r\n\r\n"
            "Input your boosted agility: 70\r\n\r\n"
            "Input your weapons min damage: 1\r\n\r\n"
            "Input your weapons max damage: 6\r\n\r\n"
            "Input required strength to strech your bow: 50\r\n\r\n"
            "Input required agility to strech your bow: 60\r\n\r\n"
            "Input your enemys AC: 3\r\n\r\n"
            "Input your powerfull blow: 10\r\n\r\n"
            "input your armor piercing: 2\r\n\r\n");
  EXPECT_EQ(state.boostedStrength, 40);
  EXPECT_EQ(state.boostedAgility, 70);
  EXPECT_EQ(state.requiredStrength, 50);
  EXPECT_EQ(state.requiredAgility, 60);
  // The bow divides by 10 where the weapon divides by 5: (40 - 50) / 10 = -1 for strength and (70
  // - 60) / 10 = 1 for agility.
  EXPECT_EQ(state.strengthBonus, -1);
  EXPECT_EQ(state.agilityBonus, 1);
}

TEST(WeaponForm, EmptyAnswersAreZeroAndOnlyPromptsAndBlankRowsAreShown) {
  ScriptedKeys keys(lines({"", "", "", "", "", "", ""}));
  Console console = screenConsole(&keys);
  EstimatorState state{};
  state.minDamage = 99;  // overwritten by the empty answer
  WeaponForm::run(console, state);
  EXPECT_EQ(state.minDamage, 0);
  const char* prompts[] = {
      "Input your boosted Strength:",   "Input your weapons min damage:",
      "Input your weapons max damage:", "Input required strength to wield your weapon:",
      "Input your enemys AC:",          "Input your powerfull blow:",
      "input your armor piercing:"};
  // Each question takes two rows, the prompt and a blank one: the first uses rows 1 and 2, the
  // seventh rows 13 and 14, which leaves the cursor on row 15. The prompts are compared without
  // the space that follows the colon.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rowText(console.screen, 2 * i + 1), prompts[i]);
    EXPECT_EQ(rowText(console.screen, 2 * i + 2), "");
  }
  EXPECT_EQ(console.screen.row, 15);
}

}  // namespace
