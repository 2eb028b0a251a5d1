/*
 * Writes an enemy as a small TOML file and reads such a file back. Reading stops at the first
 * problem and leaves its message in the result; the enemy is filled in only once every key has
 * passed, so a result holds one or the other.
 */
#include "setups/enemy_file.h"

#include "console/visible_text.h"
#include "estimator/report_options.h"
#include "setups/toml_file.h"

std::string enemyFileText(const Enemy& enemy) {
  std::string text = "# damage-estimator enemy\nac = " + tomlNumberText(enemy.ac) + "\n";
  if (enemy.hitPoints) text += "hp = " + hitPointsValueText(*enemy.hitPoints) + "\n";
  return text;
}

EnemyFileParse parseEnemyFile(std::string_view text, std::string_view path) {
  EnemyFileParse result;
  const std::optional<toml::table> parsed = parseTomlFile(text, path, result.error);
  if (!parsed) return result;
  Enemy enemy;
  // Armour class 0 is also the default, so the value alone cannot tell whether the key was there.
  bool acGiven = false;
  for (const auto& [key, node] : *parsed) {
    const std::string_view name = key.str();
    if (name == "ac") {
      const std::optional<Single> ac = tomlAnswer(node, name, path, result.error);
      if (!ac) return result;
      enemy.ac = *ac;
      acGiven = true;
    } else if (name == "hp") {
      // The number goes on as text, to be judged by hitPointsNamed just as the inline form's hp
      // is; a node that yields no text fails in the same way.
      const std::optional<std::string> source = tomlNumberSource(node);
      enemy.hitPoints = source ? hitPointsNamed(*source) : std::nullopt;
      if (!enemy.hitPoints) {
        result.error = tomlPlace(path, node.source()) + "hp is not a positive number of hit points";
        return result;
      }
    } else {
      result.error = tomlPlace(path, key.source()) + "unknown key " + quotedText(name) +
                     " (an enemy has ac and hp)";
      return result;
    }
  }
  if (!acGiven) {
    result.error = visibleText(path) + ": no armour class (ac = N)";
    return result;
  }
  result.enemy = enemy;
  return result;
}
