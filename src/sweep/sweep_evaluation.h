// Every set-up at every value of a sweep, the points shared out over the
// work pool (figures/work_pool.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "setups/set_up.h"
#include "sweep/sweep_crossings.h"
#include "sweep/sweep_point.h"
#include "sweep/sweep_range.h"
#include "sweep/sweep_request.h"

struct SweepSeries {
  std::string name;  // as shown: label, saved name or MODE-N
  SetUp setUp;
  // [i]: the field's value at range.values[i] (sweptValue: the offset added
  // to the set-up's own in a relative sweep), and the figures there.
  std::vector<Single> values;
  std::vector<PointResult> points;
};

struct SweepResult {
  SweepRange range;
  SweepFigure figure;
  FigureEnemy enemy;
  ScaleChoice yScale = ScaleChoice::automatic;
  std::vector<SweepSeries> series;
  // Where each pair of set-ups crosses, in the order of the values, then of
  // the set-ups.
  std::vector<Crossing> crossings;
};

// The figures of one set-up with the swept field already set; called from
// several threads at once.
using PointEvaluator = std::function<PointResult(const SetUp&)>;

// Evaluates every (set-up, value) as parallelFor does, each set-up with the
// field at its sweptValue: `done` counts the
// points worked out, `threads` 0 is as many as the machine has, and an
// evaluation that throws is rethrown here. The result does not depend on
// the number of threads.
std::vector<std::vector<PointResult>> evaluatePoints(std::span<const SetUp> setUps,
                                                     const SweepRange& range,
                                                     const PointEvaluator& evaluate,
                                                     std::atomic<std::size_t>* done = nullptr,
                                                     unsigned threads = 0);

// The evaluation of a sweep (refused up front where it must be,
// sweep/sweep_request.h): every point's exact figures by pointFigures, as
// evaluatePoints shares them out; then the crossings of every pair, each
// found exactly between the grid values where their order changes
// (searchCrossings).
SweepResult runSweep(const SweepRequest& request, std::atomic<std::size_t>* done = nullptr,
                     unsigned threads = 0);

// For each line of orders along the values of the field, where it changes:
// searched between grid values (sweep/crossing_search.h) when the searches
// together, at about 34 evaluations of the `priced` set-ups' figures each,
// would take no more than about a minute (figures/figures_cost.h), else
// left at the grid's precision (level between the grid values, as far as
// the notes go). The lines' orders are at `range`'s values; `priced[l]` are
// the set-ups whose figures line l's orderAt works out.
std::vector<std::vector<OrderChange>> searchOrderChanges(
    const SweepRange& range, std::vector<OrderLine> lines,
    const std::vector<std::vector<SetUp>>& priced, const FigureRequest& request,
    unsigned threads = 0);

// The first point without figures, as "sword at ac=35: why"; empty when
// every point has them.
std::string firstFailure(const SweepResult& result);
