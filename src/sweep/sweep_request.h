// What a sweep is asked for, as its command line gives it, and why it may be
// refused before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_scale.h"
#include "figures/figure_enemy.h"
#include "setups/resolve_set_ups.h"
#include "sweep/sweep_figure.h"
#include "sweep/sweep_range.h"

struct SweepRequest {
  SweepRange range;                // the field and its values; every set-up has the field
  SweepFigure figure;              // what is tabled and drawn
  std::vector<NamedSetUp> setUps;  // 1 to chartSeriesLimit, with their shown names
  FigureEnemy enemy = {};          // with hit points whenever the figure needs them
  ScaleChoice yScale = ScaleChoice::automatic;  // of the chart's y axis
};

// Why the sweep cannot run: a point whose figures would take more than
// about a second ("sword at ac=35: ..."), or all of them together more than
// about a minute (figures/figures_cost.h); nullopt when it can.
std::optional<std::string> sweepRefusal(const SweepRequest& request);

// How many points to work out at once: as many as the processors, and as
// their memory allows (about 40 MiB together, priced as their work is).
unsigned sweepThreads(const SweepRequest& request);
