// Where the curves of two set-ups cross: what sweep's text names and its
// charts mark.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "charts/chart_scale.h"
#include "sweep/sweep_evaluation.h"

struct Crossing {
  std::size_t ahead = 0;   // the set-up that is now better
  std::size_t behind = 0;  // the one it overtakes
  std::size_t value = 0;   // index into range.values: the first where `ahead` is better
  // Where the two meet: the field's value and the figure there, between
  // the swept value before `value` and `value` itself (along straight lines
  // between their figures, as the charts draw them).
  double at = 0;
  double figure = 0;
};

// For every pair of set-ups, each value at which their order has changed:
// the first swept value where the one that was behind is strictly better,
// "better" as the figure says (higher damage, fewer hits to kill...). A tie
// does not change the order: with the first behind, even, then ahead, the
// crossing is named at "ahead". Values where either has no figure are
// passed over. In the order of the values, then of the set-ups.
std::vector<Crossing> findCrossings(const SweepResult& result);

// At most this many crossings are named in words.
inline constexpr std::size_t namedCrossingLimit = 4;

// Whether the crossing's figure lies within the chart's y axis (a log scale
// holds no 0).
bool crossingDrawn(const Crossing& crossing, const ValueAxis& drawn);

// The crossings worth naming: of those whose figure lies within the chart's
// y axis `drawn` (a log scale has no 0), at most `most`, the ones at the
// best figures (most damage, fewest hits to kill), in the order of
// findCrossings.
std::vector<Crossing> namedCrossings(const SweepResult& result, const std::vector<Crossing>& all,
                                     const ValueAxis& drawn, std::size_t most = namedCrossingLimit);

// "bow overtakes sword at ac=35" ("... at str+10" in a relative sweep).
std::string crossingNote(const SweepResult& result, const Crossing& crossing);

// "ac=35": where a chart marks it.
std::string crossingLabel(const SweepResult& result, const Crossing& crossing);
