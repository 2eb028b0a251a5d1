// The evaluation of an allocate: from its request (refused up front where
// it must be, allocate/allocate_request.h) to the splits its printers read.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "allocate/allocate_request.h"
#include "allocate/split_search.h"

struct AllocateResult {
  AllocateRequest request;
  // The best split of the N points, then the runners-up within the window
  // (1% of the goal, 1 percentage point of a chance), best first.
  std::vector<ScoredSplit> best;
  // The splits of N points that no other beats on every figure of the
  // trade-off (expected damage, chance of 0, with an enemy the hits for a
  // 90% kill), most expected damage first.
  std::vector<ScoredSplit> front;
  // [b]: the best split of b points, b = 0 .. N; of equal best splits the
  // one that adds to the best split of b - 1.
  std::vector<ScoredSplit> levels;
  // The first budget whose best split does not hold the one before it:
  // where a player buying one point at a time would have to re-spend.
  // Nullopt: one order of buying reaches every best split.
  std::optional<std::int64_t> respend;
  // Whether some budget was searched by the bounded search rather than by
  // trying every split, and how many splits were scored in all.
  bool bounded = false;
  std::size_t scored = 0;
  // Why a split's figures could not be worked out after all (one line);
  // empty when they all were.
  std::string failure;
};

// The order of buying for a player who spends one point at a time, as
// levels[b] - levels[b - 1]: the field of each point; nothing past respend.
std::vector<SetUpField> buyingOrder(const AllocateResult& result);

// The splits worked out on the work pool: `done` counts the splits scored,
// `threads` as for parallelFor.
AllocateResult runAllocate(const AllocateRequest& request, std::atomic<std::size_t>* done = nullptr,
                           unsigned threads = 0);

// Up to this many splits a budget is searched by trying every split, under
// SearchMethod::automatic.
inline constexpr std::uint64_t everySplitLimit = 256;
