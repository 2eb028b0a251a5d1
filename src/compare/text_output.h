// The compare table as text for a reader: one column per set-up, at most
// four side by side (80 columns), further set-ups in blocks below.
#pragma once

#include <string>
#include <string_view>

#include "compare/compare_table.h"

// How the best value of a row is marked: between `boldOn` and `boldOff`
// where both are set (a terminal that has bold), else by a trailing `*`.
struct BestMark {
  std::string boldOn;
  std::string boldOff;
};

inline constexpr int setUpsPerBlock = 4;
inline constexpr int valueWidth = 12;

// Lines end with a line feed. No byte of a name reaches the text as a
// control: names are shown through visibleText (console/visible_text.h).
std::string compareText(const CompareTable& table, const BestMark& mark = {});

// A name as shown in text: visibleText of it, cut to `width` characters
// (the last one then `~`).
std::string shownName(std::string_view name, std::size_t width);
