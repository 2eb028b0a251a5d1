// What a compare is asked for, as its command line gives it, and why it may
// be refused before anything runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/figure_enemy.h"
#include "figures/hit_figures.h"
#include "setups/resolve_set_ups.h"

inline constexpr std::size_t maxCompared = 8;

struct CompareRequest {
  // 1 to maxCompared, with their shown names (and the enemy's armour class).
  std::vector<NamedSetUp> setUps;
  FigureEnemy enemy = {};  // whom they are against: the kill figures where it has hit points
  // The damage of one hit of each set-up for the picture, instead of the
  // table (compare/compare_output.h, printsDistributions).
  bool distributions = false;
  std::size_t baseline = 0;  // the set-up that the others' expected damage is compared with
};

// Why the compare cannot run, naming the first set-up at fault, e.g.
// "set-up 'huge': its exact figures would take more than about a second to
// work out"; nullopt when it can (figures/figures_cost.h).
std::optional<std::string> compareRefusal(const CompareRequest& request);

// What to ask each set-up's figures for: the kill figures against the
// enemy (the set-ups share the memory they are worked out in), none for the
// picture.
FigureRequest figureRequestOf(const CompareRequest& request);
