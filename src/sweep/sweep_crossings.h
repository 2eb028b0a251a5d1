// Where the figures of two set-ups cross: the order of the pair along the
// field (sweep/crossing_search.h) read as crossings, each exact to the
// Single, and as the stretches where the two are level without one
// overtaking the other. What sweep's notes, its chart's marks and
// break-even all read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_scale.h"
#include "numerics/arithmetic.h"
#include "sweep/crossing_search.h"

struct SweepResult;

struct Crossing {
  std::size_t ahead = 0;   // the set-up that is better from `from` on
  std::size_t behind = 0;  // the one it overtakes, better before `levelFrom`
  // The first grid value (an index into the sweep's values) at or after
  // `from`.
  std::size_t value = 0;
  // The first value at which `ahead` is strictly better; from `levelFrom`
  // up to it (where the two differ) the figures are level. Where the search
  // could not tell (`exact` false), the crossing lies after `levelFrom` and
  // no later than `from`, two values of the grid.
  Single levelFrom = 0;
  Single from = 0;
  bool exact = true;
  // Where a chart marks it: where the straight lines that the chart draws
  // between the swept values around it meet, and the figure there.
  double at = 0;
  double figure = 0;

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
// where they are level up to it (or the search could not tell); "from
// str+12.5" where the values are offsets from each set-up's own
// (`relative`). The names and field as given.
std::string crossingText(const Crossing& crossing, const std::string& ahead,
                         const std::string& behind, std::string_view field, bool relative = false);

// The crossing with where a sweep's chart marks it (Crossing::at, figure).
Crossing placedOnChart(const SweepResult& result, Crossing crossing);

// The crossings of every pair of the sweep's set-ups from their figures at
// the swept values alone, at the grid's precision (runSweep searches the
// values between them: sweep/sweep_evaluation.h); in the order of the
// values, then of the set-ups.
std::vector<Crossing> findCrossings(const SweepResult& result);

// The crossings of the pairs of set-ups (`pairs[l]` along `changes[l]`),
// placed on the chart, in the order of their values.
std::vector<Crossing> crossingsOfPairs(
    const SweepResult& result, const std::vector<std::vector<OrderChange>>& changes,
    const std::vector<std::pair<std::size_t, std::size_t>>& pairs);

// At most this many crossings are named in words.
inline constexpr std::size_t namedCrossingLimit = 4;

// Whether the crossing's figure lies within the chart's y axis (a log scale
// holds no 0).
bool crossingDrawn(const Crossing& crossing, const ValueAxis& drawn);

// The crossings worth naming: of those whose figure lies within the chart's
// y axis `drawn` (a log scale has no 0), at most `most`, the ones at the
// best figures (most damage, fewest hits to kill), in the order of `all`.
std::vector<Crossing> namedCrossings(const SweepResult& result, const std::vector<Crossing>& all,
                                     const ValueAxis& drawn, std::size_t most = namedCrossingLimit);

// crossingText of a sweep's crossing, with its set-ups' names and field
// ("... from str+12.5" in a relative sweep).
std::string crossingNote(const SweepResult& result, const Crossing& crossing);

// "ac=33.5": where a chart marks it.
std::string crossingLabel(const SweepResult& result, const Crossing& crossing);
