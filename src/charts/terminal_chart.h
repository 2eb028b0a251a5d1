// A line chart drawn in a terminal's character cells.
#pragma once

#include <string>

#include "charts/line_chart.h"
#include "console/text_columns.h"

// The chart as lines ended by "\n": the title (unless empty), the plot of
// `plotRows` rows (at least 4) with its y axis and round tick labels on the
// left, the x axis with its labels and name, and the legend. In UTF-8 each cell holds 2 x 4 braille
// dots; every series also shows its mark (* + o x # @ % &) at some of its points, so the lines are
// told apart without colour. In ASCII a line is drawn with its mark. Where
// lines meet, the later series is on top. Where the style's marks have
// colours each series is drawn in its own, then the terminal's default
// colour again. No
// line is wider than the width: a name too long for the legend is cut
// (console/text_columns.h). Names are shown through terminalText.
//
// From the style: its width (below 60 taken as 60), braille and box lines
// where it has UTF-8 (else ASCII), colours where it has them.
std::string terminalChart(const LineChart& chart, const TextStyle& style, int plotRows = 16);

// The mark of series number i (0-based).
char seriesMark(int i);
