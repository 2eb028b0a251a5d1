// An enemy: the armour class every hit meets and, where known, its hit
// points. Kept apart from the set-ups (which still carry an `ac` of their
// own, meaning what it always meant) so that one enemy is written once for
// every weapon that meets it: "ac=40,hp=800" on the command line, or saved
// under a name (setups/enemy_store.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numerics/arithmetic.h"
#include "setups/set_up.h"

struct Enemy {
  Single ac = 0;                    // as a set-up's ac field holds it
  std::optional<double> hitPoints;  // positive and finite where known

  friend bool operator==(const Enemy&, const Enemy&) = default;
};

// An enemy with the name it is shown under: its label or saved name, empty
// for one written inline without a label.
struct NamedEnemy {
  std::string name;
  Enemy enemy;
};

// The set-up as it meets the enemy: the enemy's armour class in place of
// its own.
SetUp againstEnemy(SetUp setUp, const Enemy& enemy);

// An argument in the inline form holds a '=' ("ac=40", "troll=ac=40,hp=800");
// any other argument names a saved enemy (names never hold '=').
bool isInlineEnemy(std::string_view argument);

// "[LABEL=]ac=VALUE[,hp=VALUE]" in either order: ac by the number rule of the
// forms' answers (as a set-up's ac), hp as --enemy-hp takes it. ac must be
// given: an enemy is its armour class first. On failure `error` is one line
// naming the argument, e.g.
//   enemy 'ac=x': ac: 'x' is not a number
// (outside text quoted visibly; no program name, no line end).
std::optional<NamedEnemy> parseInlineEnemy(std::string_view argument, std::string& error);

// "ac=40,hp=800", or "ac=40" without hit points: the inline form, read back
// by parseInlineEnemy to the same enemy (each value the shortest text that
// does).
std::string enemyText(const Enemy& enemy);

// Hit points as the shortest text that reads back to them ("800", "12.5",
// "1e+20"), never more than 15 digits without an exponent: a TOML number
// too, within the range of its integers.
std::string hitPointsValueText(double hitPoints);
