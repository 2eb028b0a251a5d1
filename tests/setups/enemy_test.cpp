// An enemy on the command line and in its file: the inline form, its text
// and the TOML file, each read back to the same enemy.
#include "setups/enemy.h"

#include <gtest/gtest.h>

#include <string>

#include "setups/enemy_file.h"

namespace {

// The error, or "ok: " and the enemy printed back (with its label).
std::string parsed(std::string_view argument) {
  // Folds success and failure into one string so a table can hold both. The "ok: " in front keeps
  // an enemy's text from being mistaken for an error.
  std::string error;
  const std::optional<NamedEnemy> enemy = parseInlineEnemy(argument, error);
  if (!enemy) return error;
  // enemyText puts ac before hp whatever order they were given in, so "hp=800,ac=40" comes out as
  // "ac=40,hp=800".
  return "ok: " + (enemy->name.empty() ? "" : enemy->name + "=") + enemyText(enemy->enemy);
}

// The number forms are worked out by value: &H1F is 16 + 15 = 31, and +1e3 is 1000. Hit points may
// be left out, and then the text has no hp part.
TEST(InlineEnemy, FieldsInEitherOrderWithOrWithoutALabel) {
  const std::pair<const char*, const char*> cases[] = {
      {"ac=40,hp=800", "ok: ac=40,hp=800"},
      {"hp=800,ac=40", "ok: ac=40,hp=800"},
      {"ac=40", "ok: ac=40"},
      {"troll=ac=40,hp=800", "ok: troll=ac=40,hp=800"},
      // Armour class by the answers' number rule, hit points as --enemy-hp.
      {"ac=&H1F,hp=+1e3", "ok: ac=31,hp=1000"},
      {"ac=0.1,hp=12.5", "ok: ac=0.1,hp=12.5"},
      {"ac=,hp=1", "ok: ac=0,hp=1"},  // an empty answer is 0
  };
  for (const auto& [argument, expected] : cases) EXPECT_EQ(parsed(argument), expected) << argument;
}

// The whole argument is quoted first and the field after it, so a fault can be found among several
// enemies. A control byte appears in the message as the four characters \x1B, both in the argument
// and in the label.
TEST(InlineEnemy, FaultsNameTheArgumentAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {"hp=800", "enemy 'hp=800': no armour class (write ac=N)"},
      {"ac=x", "enemy 'ac=x': ac: 'x' is not a number"},
      {"ac=1e39", "enemy 'ac=1e39': ac: '1e39' is too large (Overflow)"},
      {"ac=1,hp=0", "enemy 'ac=1,hp=0': hp: '0' is not a positive number of hit points"},
      {"ac=1,hp=inf", "enemy 'ac=1,hp=inf': hp: 'inf' is not a positive number of hit points"},
      {"ac=1,ac=2", "enemy 'ac=1,ac=2': ac: given twice ('1' and '2')"},
      {"ac=1,str=2", "enemy 'ac=1,str=2': str: unknown field (an enemy has ac, hp)"},
      {"ac=1,", "enemy 'ac=1,': a comma at the end"},
      {"ac=1,,hp=2", "enemy 'ac=1,,hp=2': an empty field between commas"},
      {"ac=1,hp", "enemy 'ac=1,hp': 'hp' has no value (write FIELD=VALUE)"},
      {".x=ac=1", "enemy '.x=ac=1': the label '.x' starts with '.'"},
      {"a\x1b=ac=1",
       "enemy 'a\\x1B=ac=1': the label 'a\\x1B' holds a control or a byte that "
       "is not UTF-8 (\\x1B)"},
  };
  for (const auto& [argument, expected] : cases) EXPECT_EQ(parsed(argument), expected) << argument;
}

TEST(EnemyFile, WrittenTextReadsBackForEveryKindOfValue) {
  // The extremes are the largest and the smallest positive single for ac, and the largest double
  // for hp; 0.1f and 12.5 have fractions. The last hp is about 1.23e19, above the 9.22e18 where a
  // 64-bit integer ends.
  const Enemy enemies[] = {
      {40, 800},
      {0, std::nullopt},
      {0.1f, 12.5},
      {-3, 1e20},
      {3.4028235e38f, 1.7976931348623157e308},
      {1e-45f, 1e-300},
      {16777216, 12345678901234567e3},  // digits a TOML integer could not hold
  };
  for (const Enemy& enemy : enemies) {
    SCOPED_TRACE(enemyText(enemy));
    const EnemyFileParse parse = parseEnemyFile(enemyFileText(enemy), "e.toml");
    // Stops the test here on a failure, since the next line reads the enemy out of the optional.
    ASSERT_TRUE(parse.enemy) << parse.error << "\n" << enemyFileText(enemy);
    EXPECT_EQ(*parse.enemy, enemy);
    std::string error;
    // The inline text has to carry the same digits as the file: a value rounded for display would
    // not compare equal.
    EXPECT_EQ(parseInlineEnemy(enemyText(enemy), error)->enemy, enemy) << error;
  }
  EXPECT_EQ(enemyFileText({40, 800}), "# damage-estimator enemy\nac = 40\nhp = 800\n");
}

TEST(EnemyFile, FaultsNameThePlace) {
  // Places are line:column, counted from 1. In "hp = 0" the value is at column 6, while an unknown
  // key is reported at the key itself, column 1. A missing ac has no place, so that message gives
  // the path alone.
  const std::pair<const char*, const char*> cases[] = {
      {"hp = 800\n", "d/e.toml: no armour class (ac = N)"},
      {"ac = 40\nhp = 0\n", "d/e.toml:2:6: hp is not a positive number of hit points"},
      {"ac = 40\nhp = \"lots\"\n", "d/e.toml:2:6: hp is not a positive number of hit points"},
      {"ac = \"x\"\n", "d/e.toml:1:6: ac: 'x' is not a number"},
      {"ac = 1\nmode = \"weapon\"\n", "d/e.toml:2:1: unknown key 'mode' (an enemy has ac and hp)"},
      {"ac = = 1\n", "d/e.toml:1:6: "},
  };
  for (const auto& [text, expected] : cases) {
    const EnemyFileParse parse = parseEnemyFile(text, "d/e.toml");
    EXPECT_FALSE(parse.enemy) << text;
    // Compares as much of the error as the table gives. For "ac = = 1" that is the place alone,
    // because the words after it are the TOML parser's.
    EXPECT_EQ(parse.error.substr(0, std::string_view(expected).size()), expected) << text;
  }
  // What a set-up's file and an answer accept: strings and TOML's own forms.
  const EnemyFileParse hand = parseEnemyFile("# mine\nac = \"&H1F\" # hex\nhp = 1_000\n", "x");
  ASSERT_TRUE(hand.enemy) << hand.error;
  // The quoted &H1F goes through the answers' number rule and gives 31; 1_000 is TOML's own way of
  // writing 1000.
  EXPECT_EQ(*hand.enemy, (Enemy{31, 1000}));
}

}  // namespace
