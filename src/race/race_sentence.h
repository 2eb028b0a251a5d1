// What a race says in words, for its text and its records alike.
#pragma once

#include <optional>
#include <string>

#include "race/race_evaluation.h"

// With two set-ups, the line a player can quote: "mace kills a 500-hit-point
// enemy first in 61.2% of fights, halberd in 27.5%, a tie in 11.3%"
// ("neither mace nor halberd ever kills a 500-hit-point enemy" where no hit
// of either hurts); nullopt with more set-ups. Names as they are: the
// printers show them by their own rule.
std::optional<std::string> raceSentence(const RaceResult& result);

// How far the chances can be off, in percentage points: "exact", "within
// 0.017 percentage points" (two significant digits, rounded up).
std::string accuracyText(double accuracy);
