// The compare table as text for a reader: one column per set-up, at most
// four side by side (80 columns), further set-ups in blocks below.
#pragma once

#include <string>
#include <string_view>

#include "compare/compare_table.h"

// How the table is laid out. The best value of a row is marked between
// `boldOn` and `boldOff` where both are set (a terminal that has bold), else
// by a trailing `*`; as many set-ups stand side by side as fit in `width`
// columns, at most four, at least one.
struct TextLayout {
  std::string boldOn;
  std::string boldOff;
  int width = 80;
  // False on a terminal whose locale is not UTF-8: names are then shown
  // with their bytes from 0x80 up escaped (terminalText,
  // console/visible_text.h).
  bool utf8 = true;
};

inline constexpr int setUpsPerBlock = 4;
inline constexpr int valueWidth = 12;

// Set-ups side by side in `width` columns.
std::size_t setUpsSideBySide(int width);

// Lines end with a line feed. No byte of a name reaches the text as a
// control: names are shown through terminalText (console/visible_text.h),
// cut to their column by the columns they take (console/text_columns.h).
std::string compareText(const CompareTable& table, const TextLayout& layout = {});

// A name as shown in text: visibleText of it, cut to `width` columns (the
// last one then the cut mark).
std::string shownName(std::string_view name, std::size_t width);
