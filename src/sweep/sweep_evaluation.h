// Every set-up at every value of a sweep, the values shared out over threads.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "setups/set_up.h"
#include "sweep/sweep_point.h"
#include "sweep/sweep_range.h"

struct SweepSeries {
  std::string name;  // as shown: label, saved name or MODE-N
  SetUp setUp;
  std::vector<PointResult> points;  // [i]: at range.values[i]
};

struct SweepResult {
  SweepRange range;
  SweepFigure figure;
  std::optional<double> enemyHp;
  std::vector<SweepSeries> series;
};

// The figures of one set-up with the swept field already set; called from
// several threads at once.
using PointEvaluator = std::function<PointResult(const SetUp&)>;

// Told from the calling thread, about ten times a second while the work
// runs: how many of the `total` points are done.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

// Evaluates every (set-up, value) on up to `threads` threads (0: as many as
// the machine has), each with the program's floating-point settings. The
// result does not depend on the number of threads.
std::vector<std::vector<PointResult>> evaluatePoints(std::span<const SetUp> setUps,
                                                     const SweepRange& range,
                                                     const PointEvaluator& evaluate,
                                                     const SweepProgress& progress = {},
                                                     unsigned threads = 0);

// The whole sweep with the exact figures of pointFigures.
SweepResult runSweep(std::span<const std::string> names, std::span<const SetUp> setUps,
                     const SweepRange& range, const SweepFigure& figure,
                     std::optional<double> enemyHp, const SweepProgress& progress = {},
                     unsigned threads = 0);

// The first point without figures, as "sword at ac=35: why"; empty when
// every point has them.
std::string firstFailure(const SweepResult& result);
