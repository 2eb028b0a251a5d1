// The enemy an argument names: inline ("ac=40,hp=800", with a label in
// front if wanted) or the name of a saved one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "setups/enemy.h"
#include "setups/enemy_store.h"

// A name is looked up in `store`. On failure gives nothing and sets `error`
// to one line without the program's name or a line end, e.g.
//   enemy 'troll': no saved enemy of that name in /home/ann/.config/damage-estimator/enemies
// Every failure here is the user's input to correct (status 2).
std::optional<NamedEnemy> resolveEnemy(std::string_view argument, const EnemyStore& store,
                                       std::string& error);
