// What a race says in words, for its text, its Markdown and its records
// alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "race/race_evaluation.h"

// With two set-ups, the line a player can quote: "mace kills a 500-hit-point
// enemy first in 61.2% of fights, halberd in 27.5%, a tie in 11.3%"
// ("neither mace nor halberd ever kills a 500-hit-point enemy" where no hit
// of either hurts); the enemy by its name where it has one ("mace kills
// troll (500 hit points) first ..."); nullopt with more set-ups. Names as they are: the
// printers show them by their own rule.
std::optional<std::string> raceSentence(const RaceResult& result);

// How far the chances can be off, in percentage points: "exact", "within
// 0.017 percentage points" (two significant digits, rounded up).
std::string accuracyText(double accuracy);

// "First to kill an enemy of 500 hit points, one hit each a round".
std::string raceTitle(const RaceResult& result);

// A row of the table: a set-up (its name as it is) with its chance to kill
// first and its own expected hits to kill ("never" where no hit of it does
// damage), each marked where it is the best of its column
// (figures/best_of.h); the last row the tie, with no hits.
struct RaceRow {
  std::string name;
  std::string wins;
  bool bestWins = false;
  std::string hits;
  bool bestHits = false;
};
std::vector<RaceRow> raceRows(const RaceResult& result);

// The lines under the table: the expected rounds until the first kill
// ("Rounds until the first kill: 26.59", with how far it can be off where
// that shows in its decimals) and how far the chances can be off, or that
// nobody ever kills; and what "never" in the table means, where it shows.
std::vector<std::string> raceLines(const RaceResult& result);
