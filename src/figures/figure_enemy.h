// Whom a command's figures are against: what every command that works out
// figures (compare, sweep, and those after them) takes from --enemy, --ac
// and --enemy-hp (commands/output_options.h reads them), applies to its
// set-ups, and tells its reader the one same way: a heading in text, a field
// in CSV and JSON, the chart's title.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "numerics/arithmetic.h"
#include "setups/enemy.h"
#include "setups/resolve_set_ups.h"

struct FigureEnemy {
  // Its label or saved name; empty for one written inline without a label,
  // or for --ac alone.
  std::string name = {};
  // The command line's armour class (--enemy, --ac), in place of every
  // set-up's own; nothing: each set-up keeps its own.
  std::optional<Single> ac = std::nullopt;
  // The kill figures' hit points: the enemy's own, or --enemy-hp.
  std::optional<double> hitPoints = std::nullopt;
  // The set-ups whose own armour class `ac` replaced, with that armour
  // class, in their order (applyEnemy).
  std::vector<std::pair<std::string, Single>> replaced = {};

  // An enemy of the command line's: one the reader is told of. --enemy-hp
  // alone leaves every set-up's armour class as it is, and tells nothing
  // more than the kill figures' heading does.
  bool given() const { return ac.has_value(); }
  // As the enemy value of setups/enemy.h (its armour class 0 when not given).
  Enemy value() const { return {ac.value_or(0), hitPoints}; }
};

// The enemy of --enemy NAME|ac=N,hp=N: its name, armour class and hit points.
FigureEnemy figureEnemyOf(const NamedEnemy& enemy);

// Sets the enemy's armour class, where it has one, in every set-up, noting
// each one whose own differed in `enemy.replaced`.
void applyEnemy(FigureEnemy& enemy, std::span<NamedSetUp> setUps);

// What a reader is told of an enemy: "armour class 40, 800 hit points", or
// "armour class 40" without hit points.
std::string enemyDescription(const Enemy& enemy);

// The heading of a text output: "Against troll: armour class 40, 800 hit
// points", "Against armour class 40"; empty unless given().
std::string enemyHeading(const FigureEnemy& enemy);

// The one line that says the command line won, e.g. "Armour class 40 in
// place of the set-ups' own: sword 30, axe 20"; empty when no set-up's own
// armour class was replaced by another.
std::string enemyReplacedNote(const FigureEnemy& enemy);

// The heading and the note, each a line ended by "\n" with its names shown
// through terminalText (console/visible_text.h; `utf8Names` as
// TextStyle::utf8Names), then a blank line; empty unless given(). Every text
// printer starts with these.
std::string enemyLines(const FigureEnemy& enemy, bool utf8Names);

// The heading and the note as Markdown paragraphs (figures/markdown_table.h),
// each ended by "\n"; empty unless given(). Every Markdown printer starts
// with these, as the text ones with enemyLines.
std::string enemyMarkdown(const FigureEnemy& enemy);

// A chart's title goes on with this: " against troll (armour class 40, 800
// hit points)", " against armour class 40" for an enemy without a name;
// empty unless given().
std::string enemyTitle(const FigureEnemy& enemy);

// The CSV field "enemy": its name, else its inline form ("ac=40,hp=800").
std::string enemyField(const FigureEnemy& enemy);

// The JSON key "enemy": {"name": "troll" | null, "ac": 40, "hp": 800 | null},
// or null unless given().
nlohmann::ordered_json enemyJson(const FigureEnemy& enemy);
