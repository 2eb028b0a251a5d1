// The evaluation of `compare --vs`: from its request (refused up front where
// it must be, compare/versus_request.h) to the table its printers read.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "compare/versus_request.h"
#include "compare/versus_table.h"

struct VersusResult {
  VersusTable table;
  // Why a set-up's figures against an enemy could not be worked out after
  // all (one line naming both); empty when they all were.
  std::string failure;
};

// The figures of every set-up against every enemy, each pair an item of the
// work pool (figures/work_pool.h): `done` counts them as they are worked
// out, `threads` 0 is as many as their memory allows (versusThreads).
VersusResult runVersus(const VersusRequest& request, std::atomic<std::size_t>* done = nullptr,
                       unsigned threads = 0);
