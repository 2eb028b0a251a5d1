/*
 * Keeps whom the figures are against and words it for each kind of output. figureEnemyOf copies a
 * named enemy, applyEnemy puts its armour class on the set-ups and records the values it
 * displaced, and the printing functions read both, so applyEnemy has to run before the note of
 * replaced values can appear. Without an enemy the heading, lines and title are empty and the JSON
 * is null.
 */
#include "figures/figure_enemy.h"

#include "console/visible_text.h"
#include "figures/figure_text.h"
#include "figures/markdown_table.h"
#include "figures/record_text.h"
#include "setups/set_up_text.h"

FigureEnemy figureEnemyOf(const NamedEnemy& enemy) {
  FigureEnemy figures;
  figures.name = enemy.name;
  figures.ac = enemy.enemy.ac;
  figures.hitPoints = enemy.enemy.hitPoints;
  return figures;
}

void applyEnemy(FigureEnemy& enemy, std::span<NamedSetUp> setUps) {
  // Cleared before the early return, so that notes from an earlier call do not linger when there
  // is no armour class to apply.
  enemy.replaced.clear();
  if (!enemy.ac) return;
  for (NamedSetUp& s : setUps) {
    // Read before againstEnemy replaces the set-up. Only a differing value is noted: against an
    // armour class of 40, set-ups with 40 and 55 leave a note for the second alone.
    const Single own = s.setUp[SetUpField::ac];
    if (own != *enemy.ac) enemy.replaced.emplace_back(s.name, own);
    s.setUp = againstEnemy(s.setUp, enemy.value());
  }
}

std::string enemyDescription(const Enemy& enemy) {
  std::string text = "armour class " + valueText(enemy.ac);
  if (enemy.hitPoints) text += ", " + hitPointsText(*enemy.hitPoints) + " hit points";
  return text;
}

std::string enemyHeading(const FigureEnemy& enemy) {
  if (!enemy.given()) return {};
  return "Against " + (enemy.name.empty() ? std::string() : enemy.name + ": ") +
         enemyDescription(enemy.value());
}

std::string enemyReplacedNote(const FigureEnemy& enemy) {
  if (!enemy.ac || enemy.replaced.empty()) return {};
  std::string note = "Armour class " + valueText(*enemy.ac) + " in place of the set-ups' own: ";
  for (std::size_t i = 0; i < enemy.replaced.size(); ++i) {
    if (i > 0) note += ", ";
    note += enemy.replaced[i].first + " " + valueText(enemy.replaced[i].second);
  }
  return note;
}

std::string enemyLines(const FigureEnemy& enemy, bool utf8Names) {
  if (!enemy.given()) return {};
  std::string lines = terminalText(enemyHeading(enemy), utf8Names) + "\n";
  if (const std::string note = enemyReplacedNote(enemy); !note.empty()) {
    lines += terminalText(note, utf8Names) + "\n";
  }
  return lines + "\n";
}

std::string enemyMarkdown(const FigureEnemy& enemy) {
  std::string text;
  // Either line may be empty, and an empty one is skipped so that it adds no blank paragraph.
  for (const std::string& line : {enemyHeading(enemy), enemyReplacedNote(enemy)}) {
    if (!line.empty()) text += markdownParagraph(line) + "\n";
  }
  return text;
}

std::string enemyTitle(const FigureEnemy& enemy) {
  if (!enemy.given()) return {};
  if (enemy.name.empty()) return " against " + enemyDescription(enemy.value());
  return " against " + enemy.name + " (" + enemyDescription(enemy.value()) + ")";
}

// Unlike enemyTitle this does not test given(), so that is left to the caller. A name takes the
// place of the values; they are written only for an enemy without one.
std::string enemyField(const FigureEnemy& enemy) {
  return enemy.name.empty() ? enemyText(enemy.value()) : enemy.name;
}

nlohmann::ordered_json enemyJson(const FigureEnemy& enemy) {
  using nlohmann::ordered_json;
  if (!enemy.given()) return nullptr;
  ordered_json json;
  json["name"] = enemy.name.empty() ? ordered_json(nullptr) : ordered_json(enemy.name);
  // Read without a test of its own, so given() must imply an armour class; the hit points may
  // still be missing.
  json["ac"] = jsonNumber(*enemy.ac);
  json["hp"] = jsonFigure(enemy.hitPoints);
  return json;
}
