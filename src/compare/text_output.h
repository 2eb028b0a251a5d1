// The compare table as text for a reader, after the lines that say whom it
// is against (figures/figure_enemy.h, enemyLines): one column per set-up,
// at most four side by side (80 columns, as many as fit in the style's
// width, at least one), further set-ups in blocks below. The best value of a row is
// marked between the style's bold on and off where it has them, else by a
// trailing `*`.
#pragma once

#include <string>
#include <string_view>

#include "compare/compare_table.h"
#include "compare/value_text.h"
#include "console/text_columns.h"

inline constexpr int setUpsPerBlock = 4;

// Set-ups side by side in `width` columns.
std::size_t setUpsSideBySide(int width);

// Lines end with a line feed. No byte of a name reaches the text as a
// control: names are shown through terminalText (console/visible_text.h),
// cut to their column by the columns they take (console/text_columns.h).
std::string compareText(const CompareTable& table, const TextStyle& style = {});

// A name as shown in text: visibleText of it, cut to `width` columns (the
// last one then the cut mark).
std::string shownName(std::string_view name, std::size_t width);
