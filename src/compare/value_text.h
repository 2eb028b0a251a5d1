// How compare's values read as text, for the printers of its tables (the
// set-ups side by side, and the set-ups by enemies): one text for each kind
// of value, one way to mark the best.
#pragma once

#include <string>

#include "compare/compare_table.h"
#include "console/text_columns.h"

// The columns a value takes; longer numbers are written in exponent form.
inline constexpr int valueWidth = 12;
// A value's cell: a blank, the value right-aligned, the mark's place.
inline constexpr int cellWidth = 1 + valueWidth + 1;

// The value as its row's style writes it; "-" where it is not known,
// "Overflow" for the game's overflow.
std::string compareValueText(const CompareRow& row, const CompareValue& value);

// The text in its cell of cellWidth columns, marked as the best of its row
// or column where `best`: between the style's bold on and off where it has
// them, else followed by '*'.
std::string valueCell(const std::string& text, bool best, const TextStyle& style);
