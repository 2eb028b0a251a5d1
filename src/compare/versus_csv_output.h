// The table of `compare --vs` as CSV (RFC 4180, lines ended by CR LF) in
// long form: a header row, then one record per set-up and enemy, set-up by
// set-up: set-up, mode, enemy, enemy-ac, enemy-hp, weight (as given; empty
// without weights), every figure (VersusTable::recordKeys), figure (the one
// chosen) and score (the set-up's weighted score; empty without weights).
// Numbers as compare's CSV writes them; an empty field is not known.
#pragma once

#include <string>

#include "compare/versus_table.h"

std::string versusCsv(const VersusTable& table);
