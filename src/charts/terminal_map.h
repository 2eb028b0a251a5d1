// A map over two fields drawn in a terminal's character cells.
#pragma once

#include <string>

#include "charts/map_chart.h"
#include "console/text_columns.h"

// The map as lines ended by "\n": the title (unless empty), the y field's
// name, the cells with the y axis' round ticks on the left (highest values
// at the top), the x axis with its ticks, labels and name, and the legend.
//
// Where the style has the colours for it (a value map needs 256), each
// character cell shows two map cells one above the other as a half block
// (U+2580, U+2584; in ASCII a blank on the background colour, one map cell
// a character), each set-up in its colour (charts/palette.h) and a value
// map in the steps of its colour scale. Without them each cell is a
// character: a set-up's letter (A, B, ...; '.' where none is ahead), or a
// value map's level as a shade (UTF-8: light to full block; ASCII: . : + * #
// @), '-' where a value is missing or never. Cells are repeated to take a
// good part of the width, or sampled where there are more values than
// columns (at most `mostRows` rows of characters). No line is wider than
// the style's width (below 60 taken as 60).
std::string terminalMap(const MapChart& map, const TextStyle& style, int mostRows = 24);

// The letter of set-up number i (0-based) and the one of a cell where none
// is ahead.
char setUpLetter(int i);
inline constexpr char noneAheadLetter = '.';
