// A line chart drawn in a terminal's character cells.
#pragma once

#include <string>

#include "charts/line_chart.h"
#include "console/output_style.h"

struct TerminalStyle {
  int width = 80;     // columns; below 60 taken as 60
  int plotRows = 16;  // rows of the plot area
  bool utf8 = false;  // braille dots and box lines, else ASCII
  OutputStyle marks;  // a colour per series where the terminal has them
};

// The chart as lines ended by "\n": the title (unless empty), the plot with its y axis and
// round tick labels on the left, the x axis with its labels and name, and
// the legend. In UTF-8 each cell holds 2 x 4 braille dots; every series also
// shows its mark (* + o x # @ % &) at some of its points, so the lines are
// told apart without colour. In ASCII a line is drawn with its mark. Where
// lines meet, the later series is on top. Where `marks` has colours each
// series is drawn in its own, then the terminal's default colour again. No
// line is wider than the width. Names are shown through terminalText.
std::string terminalChart(const LineChart& chart, const TerminalStyle& style);

// The mark of series number i (0-based).
char seriesMark(int i);
