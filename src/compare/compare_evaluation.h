// The evaluation of a compare: from its request (refused up front where it
// must be, compare/compare_request.h) to the figures its printers read.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "charts/svg_chart.h"
#include "compare/compare_request.h"
#include "compare/compare_table.h"
#include "figures/figures_of_all.h"

struct CompareResult {
  CompareTable table;         // unless the request asked for distributions
  DistributionChart picture;  // when it did
  // Why a set-up's figures could not be worked out after all (one line,
  // naming it); empty when they all were.
  std::string failure;
};

// The figures of every set-up (the game's run on a clock of its own from
// `clockMaker`) in one table, or else their distributions, worked out on the
// work pool: `done` counts the set-ups worked out, `threads` as for
// parallelFor.
CompareResult runCompare(const CompareRequest& request, const ClockMaker& clockMaker,
                         std::atomic<std::size_t>* done = nullptr, unsigned threads = 0);
