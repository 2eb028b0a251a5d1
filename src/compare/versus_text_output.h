// The table of `compare --vs` as text for a reader: a title naming the
// figure; a column per enemy under its name, armour class, hit points and
// (with weights) its share of the mix, and with weights a column of each
// set-up's weighted score; a row per set-up; the best of each column marked
// as compare marks a row's best (compare/compare_cells.h). As many columns side
// by side as fit in the style's width, further ones in blocks below. Under
// the table, with weights, the one line that names the set-up best for the
// mix: "For this mix: mace, 12.40 expected damage a hit". Lines end with
// "\n"; names are shown through terminalText.
#pragma once

#include <string>

#include "compare/versus_table.h"
#include "console/text_columns.h"

std::string versusText(const VersusTable& table, const TextStyle& style);

// The line under the table, without its line end; empty without weights.
std::string bestForMixLine(const VersusTable& table);
