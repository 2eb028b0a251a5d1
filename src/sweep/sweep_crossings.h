// Where the figures of two set-ups cross: the order of the pair along the
// field (sweep/crossing_search.h) read as crossings, each exact to the
// Single, and as the stretches where the two are level without one
// overtaking the other. What sweep's notes, its chart's marks and
// break-even all read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "numerics/arithmetic.h"
#include "sweep/crossing_search.h"

struct Crossing {
  std::size_t ahead = 0;   // the set-up that is better from `from` on
  std::size_t behind = 0;  // the one it overtakes, better before `levelFrom`
  // The first grid value (an index into the sweep's values) at or after
  // `from`.
  std::size_t value = 0;
  // The first value at which `ahead` is strictly better; from `levelFrom`
  // up to it (where the two differ) the figures are level, or could not be
  // told apart at the grid's values.
  Single levelFrom = 0;
  Single from = 0;

  bool throughLevel() const { return levelFrom != from; }
};

// A stretch of values where the figures are level, with the same set-up
// ahead on both sides of it, or reaching an end of the range.
struct LevelStretch {
  Single from = 0;
  Single to = 0;  // the last level value
};

struct PairCrossings {
  std::vector<Crossing> crossings;
  std::vector<LevelStretch> levels;
};

// The crossings and level stretches of the pair (`first`, `second`) along
// `changes` (an order 1 puts `first` ahead), on a range whose grid is
// `values` (rising; its last value the range's end).
PairCrossings crossingsOf(std::span<const OrderChange> changes, std::size_t first,
                          std::size_t second, std::span<const Single> values);

// "sword overtakes axe from str=83.4", or "... between str=80 and str=83.4"
// where they are level up to it; the names and field as given.
std::string crossingText(const Crossing& crossing, const std::string& ahead,
                         const std::string& behind, std::string_view field);
