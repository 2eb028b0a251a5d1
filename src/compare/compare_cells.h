// What compare's tables for a reader (text, markdown) show beside the
// records: each figure's text, the labels, the set-ups' inputs, the notes
// under the table for the words that stand for no figure, and the summary
// line. One place, so that the text and the Markdown say the same.
#pragma once

#include <string>
#include <vector>

#include "compare/compare_table.h"
#include "console/text_columns.h"

// A figure as a reader sees it: numbers as the dialogue prints them, fixed
// decimals, percentages; "Overflow"; "never" for a kill figure of a set-up
// that never does damage, "n/a" where the baseline does no damage to
// compare with, "-" for a figure of a set-up without exact figures.
std::string cellText(const CompareRow& row, const CompareValue& value);

// A cell of a text table: a blank, `text` right-aligned in `width` columns,
// and the mark's place: between the style's bold on and off where `best` and
// it has them, else followed by '*' where `best`.
std::string markedCell(const std::string& text, int width, bool best, const TextStyle& style);

// "Game estimate, 10000 hits", "Exact figures of one hit", "Against 1000
// hit points"; empty for the row of the baseline, which stands alone.
std::string groupTitle(const CompareTable& table, FigureGroup group);

// The title above the set-ups' inputs.
inline constexpr std::string_view inputsTitle = "Set-up";

// Field `field` of set-up `i` as the command line takes it (valueText);
// empty where its mode has no such field.
std::string inputText(const CompareTable& table, std::size_t i, SetUpField field);

// A line for each word the table shows that stands for no figure ("never:
// no hit does damage, so the enemy is never killed"), and for each set-up
// without exact figures the reason ("huge: its values are too large ..."),
// in a fixed order.
std::vector<std::string> compareNotes(const CompareTable& table);

// The summary line in its parts, "best expected: mace, +55.5% over sword"
// and "fastest kill: mace, 65 hits for 90%": the best expected damage and by
// how much it beats the next, and with an enemy's hit points the fewest
// hits for a 90% kill. None for a single set-up. Names as they are (outside
// text: the printer shows them).
std::vector<std::string> compareSummary(const CompareTable& table);

// The parts as one line: "PART; PART".
std::string summaryLine(const std::vector<std::string>& parts);
