// The file of one saved enemy, DIR/enemies/NAME.toml:
//   # damage-estimator enemy
//   ac = 40
//   hp = 800
// ac is read by the forms' number rule, as a set-up's fields are; hp (which
// may be left out) as --enemy-hp takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "setups/enemy.h"

// ac, and hp where the enemy has hit points.
std::string enemyFileText(const Enemy& enemy);

struct EnemyFileParse {
  std::optional<Enemy> enemy;
  // Else one line: "PATH:LINE:COLUMN: what is wrong" (PATH as given, outside
  // text quoted visibly); "PATH: ..." where no place can be named.
  std::string error;
};

// A missing ac, an unknown key, a value that is not a number (or hit points
// that are not positive) are all errors, as in a set-up's file.
EnemyFileParse parseEnemyFile(std::string_view text, std::string_view path);
