// A line chart drawn in a terminal's character cells.
#pragma once

#include <string>

#include "charts/line_chart.h"

struct TerminalStyle {
  int width = 80;       // columns; below 60 taken as 60
  int plotRows = 16;    // rows of the plot area
  bool utf8 = false;    // braille dots and box lines, else ASCII
  bool colour = false;  // SGR colours per series
  // Names as UTF-8; false on a terminal whose locale is not UTF-8, where
  // their bytes from 0x80 up are escaped (terminalText).
  bool utf8Names = true;
};

// The chart as lines ended by "\n": the title (unless empty), the plot with its y axis and
// round tick labels on the left, the x axis with its labels and name, and
// the legend. In UTF-8 each cell holds 2 x 4 braille dots; every series also
// shows its mark (* + o x # @ % &) at some of its points, so the lines are
// told apart without colour. In ASCII a line is drawn with its mark. Where
// lines meet, the later series is on top. With colour each series has its
// own foreground colour and every line ends with the colours reset. No
// line is wider than the width: a name too long for the legend is cut
// (console/text_columns.h). Names are shown through terminalText.
std::string terminalChart(const LineChart& chart, const TerminalStyle& style);

// The mark of series number i (0-based).
char seriesMark(int i);
