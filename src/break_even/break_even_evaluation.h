// The evaluation of a break-even: the first set-up's figure at every value
// of the grid and the second's as it stands, worked out on the work pool;
// then every place where their order changes, searched exactly between the
// grid values (sweep/crossing_search.h), read as crossings and level
// stretches (sweep/sweep_crossings.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "break_even/break_even_request.h"
#include "sweep/sweep_crossings.h"

struct BreakEvenResult {
  BreakEvenRequest request;
  // The second set-up's figure, and the first's at each grid value (nullopt:
  // none, as hits to kill where no hit hurts).
  std::optional<double> target;
  std::vector<std::optional<double>> figures;
  // The order along the range (1: the first ahead), and what it says: the
  // crossings (set-up 0 the first, 1 the second) and level stretches.
  std::vector<OrderChange> changes;
  PairCrossings events;
  // Why a figure could not be worked out after all (one line, naming the
  // set-up and value); empty when every one was.
  std::string failure;
};

// `done` counts the grid values worked out; `threads` as for parallelFor.
BreakEvenResult runBreakEven(const BreakEvenRequest& request,
                             std::atomic<std::size_t>* done = nullptr, unsigned threads = 0);
