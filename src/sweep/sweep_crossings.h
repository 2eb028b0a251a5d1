// Where the curves of two set-ups cross.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sweep/sweep_evaluation.h"

struct Crossing {
  std::size_t ahead = 0;   // the set-up that is now better
  std::size_t behind = 0;  // the one it overtakes
  std::size_t value = 0;   // index into range.values
};

// For every pair of set-ups, each value at which their order has changed:
// the first swept value where the one that was behind is strictly better,
// "better" as the figure says (higher damage, fewer hits to kill...). A tie
// does not change the order: with the first behind, even, then ahead, the
// crossing is named at "ahead". Values where either has no figure are
// passed over. In the order of the values, then of the set-ups.
std::vector<Crossing> findCrossings(const SweepResult& result);

// "bow overtakes sword at ac=35" ("... at str+10" in a relative sweep).
std::string crossingNote(const SweepResult& result, const Crossing& crossing);
