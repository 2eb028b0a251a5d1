// What a race is asked for, as its command line gives it, and why it may be
// refused before anything runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/figure_enemy.h"
#include "setups/resolve_set_ups.h"

inline constexpr std::size_t fewestRaced = 2;
inline constexpr std::size_t mostRaced = 8;

struct RaceRequest {
  std::vector<NamedSetUp> setUps;  // fewestRaced to mostRaced, with their shown names
  // Every set-up fights an enemy of its hit points (always given), with its
  // armour class in place of theirs where it has one (applied already).
  FigureEnemy enemy = {.hitPoints = 1};
  // Also the game's spread of each set-up (figures/game_spread.h), for the
  // printers that show it (race/race_output.h, printsSpread).
  bool spread = false;
};

// Why the race cannot run, naming the first set-up at fault ("set-up 'huge':
// its kill figures against 500 hit points would take more than about a
// second to work out"), or all of them together (figures/figures_cost.h);
// nullopt when it can.
std::optional<std::string> raceRefusal(const RaceRequest& request);
