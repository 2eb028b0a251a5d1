// The compare table as CSV (RFC 4180): a header row, then one row per
// set-up; lines end with CR LF.
//
// Columns: name, mode, with --enemy or --ac the enemy (its name, else its
// inline form: figures/figure_enemy.h), the nine fields as worked out (empty
// where the mode lacks one), game-average, the game's spread over a day's
// clock readings (game-spread-runs, -overflows, -lowest, -p5, -p95,
// -highest; an average that overflowed empty), game-largest, game-smallest,
// game-overflow ("hit" or "average" where the run overflowed, else empty),
// expected, sd, smallest, largest, p5, p50, p95, zero-chance, with an
// enemy's hit points hits-to-kill, hits-50, hits-90, hits-99, and
// vs-baseline. Numbers as figures/record_text.h writes them (a Single as the
// shortest text that reads back to it); an empty field is a figure that is
// not known. Names that a spreadsheet would run as a formula start with "'".
#pragma once

#include <string>
#include <string_view>

#include "compare/compare_table.h"
#include "figures/record_text.h"

std::string compareCsv(const CompareTable& table);
