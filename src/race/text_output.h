// A race as text for a person: the title; a row per set-up with its chance
// to kill first and its own expected hits to kill (the best of each marked,
// figures/best_of.h), and the tie; the expected rounds until the first kill;
// how far the chances can be off; and, with two set-ups, the line a player
// can quote. Lines end with "\n"; names are shown through terminalText, cut
// to their column.
#pragma once

#include <string>

#include "console/text_columns.h"
#include "race/race_evaluation.h"

std::string raceText(const RaceResult& result, const TextStyle& style);
