// Every set-up at every cell of a map, the cells shared out over the work
// pool (figures/work_pool.h). Only the map's figure is worked out and kept.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "maps/map_request.h"

struct MapSeries {
  std::string name;
  SetUp setUp;
  // [row * x.values.size() + column]: at x.values[column], y.values[row];
  // nullopt where the figure has no value ("never" for hits to kill).
  std::vector<std::optional<double>> figures;
};

// The set-up best in each cell, figures/best_of.h's rule: the one marked
// alone, else none (level, or two or more equally best).
inline constexpr int noSetUpAhead = -1;

struct MapResult {
  SweepRange x;
  SweepRange y;
  SweepFigure figure;
  FigureEnemy enemy;
  ScaleChoice scale = ScaleChoice::automatic;
  std::vector<MapSeries> series;
  std::vector<int> best;  // [cell]: index into series, or noSetUpAhead
  // The first cell without figures, "sword at str=20, ac=35: why"; empty
  // when every cell has them.
  std::string failure;

  std::size_t cells() const { return x.values.size() * y.values.size(); }
};

// The evaluation of a map (refused up front where it must be,
// maps/map_request.h): `done` counts the cells worked out (of every set-up),
// `threads` as for parallelFor (0: mapThreads). The result does not depend
// on the number of threads.
MapResult runMap(const MapRequest& request, std::atomic<std::size_t>* done = nullptr,
                 unsigned threads = 0);
