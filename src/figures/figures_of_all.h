// The figures of several set-ups at once, each worked out on a thread of its
// own.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "figures/game_estimate.h"
#include "figures/hit_figures.h"
#include "numerics/clock_seconds.h"
#include "setups/set_up.h"

struct SetUpFigures {
  std::optional<GameEstimate> game;  // when a clock was given
  std::optional<HitFigures> exact;   // nullopt: refused, see `why`
  std::string why;
};

// A clock of its own for each set-up's run (runs read their clock on
// different threads).
using ClockMaker = std::function<std::unique_ptr<TimeOfDay>()>;

// One entry per set-up, in their order. Without a clock maker no game
// estimate is played. Every worker thread puts the float settings in force
// before it computes. `finished`, if given, counts the set-ups whose exact
// figures are done, for a caller that shows progress.
std::vector<SetUpFigures> figuresOfAll(std::span<const SetUp> setUps, const FigureRequest& request,
                                       const ClockMaker& clockMaker = nullptr,
                                       std::atomic<std::size_t>* finished = nullptr);

// Runs work(i) for i in 0..count-1 on up to `threads` threads (0: the
// machine's), each with the float settings in force; returns when all are
// done. An exception thrown by a work item is rethrown here.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 unsigned threads = 0);
