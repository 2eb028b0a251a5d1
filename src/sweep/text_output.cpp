#include "sweep/text_output.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "charts/terminal_chart.h"
#include "console/display_width.h"
#include "console/text_columns.h"
#include "console/visible_text.h"
#include "figures/best_of.h"
#include "figures/figure_text.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_cells.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_crossings.h"

namespace {

constexpr int columnWidth = 12;

void trimLine(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

std::string fieldText(const SweepResult& result) {
  return std::string(fieldName(result.range.field));
}

// The widths of a block's columns: each at least as wide as its figures
// and their mark need, the room left in `width` shared out to names that
// would be cut.
std::vector<int> blockWidths(std::span<const int> least, std::span<const int> wanted, int lead,
                             int width) {
  int room = width - lead;
  for (int w : least) room -= 1 + w;
  return grownWidths(least, wanted, room);
}

// The rows of the set-ups [from, to): the heading, then a row per value.
void printBlock(std::string& out, const SweepResult& result, const TextStyle& style,
                std::size_t from, std::size_t to, int lead, std::span<const int> widths) {
  std::string line = padLeft(fieldText(result), lead);
  for (std::size_t s = from; s < to; ++s) {
    const int width = widths[s - from];
    line += " " + padLeft(shownText(result.series[s].name, style.utf8Names, width - 1), width - 1);
    line += " ";
  }
  trimLine(line);
  out += line;
  for (std::size_t v = 0; v < result.range.values.size(); ++v) {
    std::vector<std::optional<double>> figures;
    for (const SweepSeries& series : result.series) figures.push_back(series.points[v].figure);
    const std::vector<bool> best = bestOf(figures, betterOf(result.figure));
    line = padLeft(rowValueText(result, v), lead);
    for (std::size_t s = from; s < to; ++s) {
      const std::string text = padLeft(figureText(figures[s], result.figure), widths[s - from] - 1);
      if (best[s] && style.bold()) {
        line += " " + style.marks.boldOn + text + style.marks.plain + " ";
      } else {
        line += " " + text + (best[s] ? "*" : " ");
      }
    }
    trimLine(line);
    out += line;
  }
}

// "7 more crossings at worse figures (marked X on the chart)", "2 more off
// the chart", or both.
std::string moreCrossings(std::size_t worse, std::size_t off) {
  const auto count = [](std::size_t n) {
    return std::to_string(n) + (n == 1 ? " more crossing" : " more crossings");
  };
  const std::string worseText = " at worse figures (marked X on the chart)";
  if (off == 0) return count(worse) + worseText;
  if (worse == 0) return count(off) + " off the chart";
  return count(worse + off) + ": " + std::to_string(worse) + worseText + ", " +
         std::to_string(off) + " off the chart";
}

}  // namespace

std::string sweepText(const SweepResult& result, const TextStyle& style) {
  std::string out = terminalText(sweepTitle(result), style.utf8Names) + "\n";
  if (const std::string note = enemyReplacedNote(result.enemy); !note.empty()) {
    out += terminalText(note, style.utf8Names) + "\n";
  }
  out += "\n";

  int lead = std::max(columnWidth, displayWidth(fieldText(result)));
  for (std::size_t v = 0; v < result.range.values.size(); ++v) {
    lead = std::max(lead, displayWidth(rowValueText(result, v)));
  }
  // Each set-up's column holds its figures with a column to spare for the
  // mark of the best, and its name where there is room for it.
  std::vector<int> least;
  std::vector<int> wanted;
  std::vector<int> spaced;  // with the blank before the column
  for (const SweepSeries& series : result.series) {
    int width = columnWidth;
    for (const PointResult& point : series.points) {
      width = std::max(width, displayWidth(figureText(point.figure, result.figure)) + 1);
    }
    least.push_back(width);
    wanted.push_back(std::max(width, displayWidth(terminalText(series.name, style.utf8Names)) + 1));
    spaced.push_back(1 + width);
  }
  for (const auto& [from, to] : columnBlocks(spaced, lead, style.width)) {
    if (from > 0) out += "\n";
    const std::span<const int> block(least.data() + from, to - from);
    const std::vector<int> widths = blockWidths(
        block, std::span<const int>(wanted.data() + from, to - from), lead, style.width);
    printBlock(out, result, style, from, to, lead, widths);
  }

  // What the table's figures cannot say themselves, under it: how far its
  // chances can be off, what a word in place of a figure means.
  const std::vector<std::string> notes = sweepNotes(result);
  if (!notes.empty()) out += "\n";
  for (const std::string& note : notes) out += note + "\n";

  out += "\n";
  LineChart chart = sweepChart(result);
  chart.title.clear();  // said above the table
  out += terminalChart(chart, style);

  // The chart's axis runs from the lowest figure to the highest, whatever
  // its ticks.
  const ValueAxis drawn = chartYAxis(chart, 8, true);
  const std::vector<Crossing> crossings = result.crossings;
  const std::vector<Crossing> named = namedCrossings(result, crossings, drawn);
  if (!crossings.empty()) out += "\n";
  for (const Crossing& crossing : named) {
    out += terminalText(crossingNote(result, crossing), style.utf8Names) + "\n";
  }
  const auto off = static_cast<std::size_t>(
      std::count_if(crossings.begin(), crossings.end(),
                    [&](const Crossing& c) { return !crossingDrawn(c, drawn); }));
  const std::size_t worse = crossings.size() - named.size() - off;
  if (worse + off > 0) out += "and " + moreCrossings(worse, off) + "\n";
  return out;
}
