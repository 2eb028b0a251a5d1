// What an explain is asked for, and why it may be refused before anything
// runs.
#pragma once

#include <optional>
#include <string>

#include "figures/figure_enemy.h"
#include "figures/hit_figures.h"
#include "setups/resolve_set_ups.h"

struct ExplainRequest {
  NamedSetUp setUp;        // with the enemy's armour class, where it has one
  FigureEnemy enemy = {};  // whom it is against: the kill figures where it has hit points
};

FigureRequest explainFigureRequest(const ExplainRequest& request);

// Why the set-up cannot be explained (its figures, or those of a point more
// or less in a field, would take more than about a second each), nullopt
// when it can.
std::optional<std::string> explainRefusal(const ExplainRequest& request);
