// A race as CSV (RFC 4180), lines ended by CR LF: a header row, then one
// record per set-up and one for the tie.
//
// Columns: kind ("set-up" or "tie"), name, mode, with --enemy or --ac the
// enemy (figures/figure_enemy.h, enemyField), the nine fields (empty
// where the mode lacks one), chance, chance-low, chance-high (the bounds of
// the true chance), hits-to-kill (the set-up's own expected hits, empty:
// never), enemy-hp, rounds (the expected rounds until the first kill, empty:
// never), accuracy; with the spread, expected and the game-spread columns
// (figures/set_up_record.h). The tie's set-up columns are empty.
#pragma once

#include <string>

#include "race/race_evaluation.h"

std::string raceCsv(const RaceResult& result);
