// A map as CSV (RFC 4180) in long form, lines ended by CR LF: a header row
// of set-up, mode, with --enemy or --ac the enemy (figures/figure_enemy.h),
// the two fields by their names, figure and, with several set-ups, best; then one record per set-up
// and cell, set-up by set-up, row by row (the second field), each row along the first field.
// Numbers and names as the records write them (figures/record_text.h: a field's value as the Single
// it is, a label a spreadsheet would run after a "'"); a figure with no value (never kills) an
// empty field; best is true where the set-up alone is best.
#pragma once

#include <string>

#include "maps/map_evaluation.h"

std::string mapCsv(const MapResult& result);
