// The pieces every terminal drawing of the charts is made of
// (terminal_chart.cpp, terminal_map.cpp): the x axis under the plot, and the
// legend.
#pragma once

#include <string>
#include <vector>

// A tick of the x axis: the plot's column it stands under, and its label.
struct TerminalTick {
  int column = 0;
  std::string label;
};

// Three lines ended by "\n" under a plot that starts after `lead` columns
// (the y labels and the axis' own column) and is `columns` wide: the axis
// with a mark at each tick, each tick's label centred under it where it does
// not run into the one before nor past `width`, and the axis' name (shown
// text) centred under the plot.
std::string terminalXAxis(const std::vector<TerminalTick>& ticks, int lead, int columns, int width,
                          bool utf8, const std::string& name);

struct TerminalLegendEntry {
  std::string mark;     // as written, colour sequences and all
  int markColumns = 1;  // the columns the mark takes on the terminal
  std::string name;     // shown text (terminalText already applied)
};

// Lines ended by "\n", each entry "MARK NAME", two blanks before the first
// of a line and three between; no line wider than `width`, a name too long
// for a line of its own cut (console/text_columns.h).
std::string terminalLegend(const std::vector<TerminalLegendEntry>& entries, int width);
