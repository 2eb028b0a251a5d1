// A line chart drawn in a terminal's character cells.
#pragma once

#include <string>

#include "charts/line_chart.h"
#include "console/text_columns.h"

// The chart as lines ended by "\n": the title (unless empty); the y axis'
// name ("(log scale)" after it where the scale is); a row "never" where a
// series has that value (LineChart::missingIsNever), with the series' marks
// at those values; the plot of `plotRows` rows (at least 4), its y axis
// fitted to the values with round ticks (chartYAxis) labelled on the left;
// the x axis with its labels and name; and the legend.
//
// In UTF-8 each cell holds 2 x 4 braille dots and every series also shows
// its mark (* + o ^ # @ % &) at some of its points, so that the lines are
// told apart without colour; in ASCII a line is drawn with its mark. A cell
// that two or more lines pass through shows '=' (no line hides another),
// a crossing 'X'; the legend says what each means where the chart has one.
// Each series is drawn in its terminal colour (charts/palette.h) where the
// style has colours, then the terminal's own colours again. No line is
// wider than the width: a name too long for the legend is cut
// (console/text_columns.h). Names are shown through terminalText.
//
// From the style: its width (below 60 taken as 60), braille and box lines
// where it has UTF-8 (else ASCII), colours where it has them.
std::string terminalChart(const LineChart& chart, const TextStyle& style, int plotRows = 16);

// The mark of series number i (0-based).
char seriesMark(int i);

// What a cell of two or more lines and a crossing show.
inline constexpr char sharedCellMark = '=';
inline constexpr char crossingMark = 'X';
