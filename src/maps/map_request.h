// What a map over two fields is asked for (`sweep FIELD=.. FIELD=..
// SET-UP...`), and why it may be refused before anything runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_scale.h"
#include "figures/figure_enemy.h"
#include "figures/hit_figures.h"
#include "setups/resolve_set_ups.h"
#include "sweep/sweep_figure.h"
#include "sweep/sweep_range.h"

// At most this many cells (values of one field times values of the other)
// a set-up.
inline constexpr std::size_t mapCellLimit = 10000;

struct MapRequest {
  SweepRange x;  // across: the first range
  SweepRange y;  // up: the second
  SweepFigure figure;
  std::vector<NamedSetUp> setUps;              // 1 to chartSeriesLimit; each has both fields
  FigureEnemy enemy = {};                      // with hit points whenever the figure needs them
  ScaleChoice scale = ScaleChoice::automatic;  // of a value map's colours

  std::size_t cells() const { return x.values.size() * y.values.size(); }
};

// A fault of the command line in the two ranges: the same field twice, or
// more than mapCellLimit cells ("map 'str=0..200' by 'ac=0..100': 20301
// cells, at most 10000 a set-up"); nullopt when they make a map.
std::optional<std::string> mapRangesProblem(const MapRequest& request, const std::string& xText,
                                            const std::string& yText);

// What each cell asks of the figures: the map's figure, its kill figures a
// share of the command's budget (sweep/sweep_point.h, requestFor).
FigureRequest mapFigureRequest(const MapRequest& request);

// Why the map cannot run: a cell whose figures would take more than about a
// second, or all of them together more than about a minute
// (figures/figures_cost.h); nullopt when it can.
std::optional<std::string> mapRefusal(const MapRequest& request);

// How many cells to work out at once: as many as the processors, and as
// their memory allows (as sweepThreads).
unsigned mapThreads(const MapRequest& request);
