// The compare table as text for a reader, after the lines that say whom it
// is against (figures/figure_enemy.h, enemyLines): the set-ups' names and modes,
// their inputs (a row per field), the figures, one column per set-up, as
// many side by side as fit in the style's width (each column as wide as its
// figures, wider for its name where there is room; at least one), further
// set-ups in blocks below; then a note for each word that stands for no
// figure and the summary line. The best value of a row is marked between
// the style's bold on and off where it has them, else by a trailing `*`.
#pragma once

#include <string>
#include <string_view>

#include "compare/compare_table.h"
#include "console/text_columns.h"

// Lines end with a line feed. No byte of a name reaches the text as a
// control: names are shown through terminalText (console/visible_text.h),
// cut to their column by the columns they take (console/text_columns.h).
std::string compareText(const CompareTable& table, const TextStyle& style = {});
