/*
 * Lays out two blocks of text for the terminal charts, each a string of whole lines. terminalXAxis
 * makes one pass over the ticks that both flags the axis columns and places the labels, then draws
 * the axis line from the flags. terminalLegend fills a line entry by entry and starts a new one
 * when the next would not fit. Neither keeps state between calls.
 */
#include "charts/terminal_parts.h"

#include <algorithm>

#include "console/display_width.h"
#include "console/text_columns.h"

std::string terminalXAxis(const std::vector<TerminalTick>& ticks, int lead, int columns, int width,
                          bool utf8, const std::string& name) {
  std::string labels(static_cast<std::size_t>(lead + columns + 8), ' ');
  int free = 0;  // first column of `labels` not yet used
  std::vector<bool> marked(static_cast<std::size_t>(std::max(columns, 0)), false);
  for (const TerminalTick& tick : ticks) {
    if (tick.column < 0 || tick.column >= columns) continue;
    marked[static_cast<std::size_t>(tick.column)] = true;
    const int labelColumns = displayWidth(tick.label);
    const int at = lead + tick.column - labelColumns / 2;
    // A tick whose label is dropped keeps its mark, set above; labels are placed in the order
    // given, so the earlier one keeps the space.
    if (at < free || at + labelColumns > width) continue;
    labels.replace(static_cast<std::size_t>(at), tick.label.size(), tick.label);
    free = at + static_cast<int>(tick.label.size()) + 1;
  }
  std::string axis(static_cast<std::size_t>(lead - 1), ' ');
  axis += utf8 ? "\u2514" : "+";
  for (bool tick : marked) axis += utf8 ? (tick ? "\u252c" : "\u2500") : (tick ? "+" : "-");
  while (!labels.empty() && labels.back() == ' ') labels.pop_back();
  return axis + "\n" + labels + "\n" + padLeft(name, lead + (columns + displayWidth(name)) / 2) +
         "\n";
}

std::string terminalLegend(const std::vector<TerminalLegendEntry>& entries, int width) {
  std::string out;
  std::string line;
  int used = 0;
  for (const TerminalLegendEntry& entry : entries) {
    // Two blanks, the mark and one more blank come before the name: at width 20 a one-column mark
    // leaves it 16 columns.
    const std::string name = cutToWidth(entry.name, std::max(1, width - 3 - entry.markColumns));
    const int columns = entry.markColumns + 1 + displayWidth(name);
    if (used > 0 && used + 3 + columns > width) {
      out += line + "\n";
      line.clear();
      used = 0;
    }
    line += used > 0 ? "   " : "  ";
    used += used > 0 ? 3 : 2;
    line += entry.mark + " " + name;
    used += columns;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}
