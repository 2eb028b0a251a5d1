/*
 * Draws the chart on a grid of cells first and turns it into text afterwards. The widest y label
 * fixes how many columns the plot has; then the series' lines, their marks and the crossings go
 * onto a Canvas, with Scale turning values into dots. A cell only records which series touched it,
 * and glyphOf and cellRow decide its character and colour when the rows are written. The order
 * matters: marks need every line in place to know whether a cell is shared, and the legend comes
 * last because it names only the signs that the rows turned out to contain.
 */
#include "charts/terminal_chart.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "charts/chart_scale.h"
#include "charts/palette.h"
#include "charts/terminal_parts.h"
#include "console/display_width.h"
#include "console/text_columns.h"
#include "console/visible_text.h"

namespace {

// Indexed modulo chartSeriesLimit, so it needs at least that many characters.
constexpr char marks[] = {'*', '+', 'o', '^', '#', '@', '%', '&'};
constexpr int noSeries = -1;

struct Cell {
  unsigned dots = 0;        // braille dot bits
  char mark = 0;            // a series' mark, or an ASCII line's character
  std::uint16_t lines = 0;  // bit s: series s passes through (lineBit)
  // Set after the lines are drawn; it overrides the cell's other content and takes no series'
  // colour.
  bool crossing = false;

  // Counts different series, not strokes: a line that passes twice through a cell sets the same
  // bit again.
  bool shared() const { return std::popcount(lines) > 1; }
  // The one series drawn here, else noSeries.
  int owner() const { return lines != 0 && !shared() ? std::countr_zero(lines) : noSeries; }
};

// The modulo keeps the bit inside the 16-bit mask.
std::uint16_t lineBit(int series) { return static_cast<std::uint16_t>(1u << (series % 16)); }

// The braille bit of the dot at column dx (0, 1) and row dy (0..3) of a cell.
unsigned brailleBit(int dx, int dy) {
  static constexpr unsigned bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  return bits[dx][dy];
}

// Writes U+2800 plus the dot bits as UTF-8. Eight bits reach at most U+28FF, so three bytes always
// do: dots 0x01 gives U+2801, the bytes E2 A0 81.
std::string brailleGlyph(unsigned dots) {
  const unsigned code = 0x2800 + dots;
  std::string glyph;
  glyph += static_cast<char>(0xe0 | (code >> 12));
  glyph += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
  glyph += static_cast<char>(0x80 | (code & 0x3f));
  return glyph;
}

// A grid of cells addressed by dots, with row 0 at the top. In braille a cell is 2 dots wide and 4
// high; in ASCII a dot is a cell, so the drawing code is the same for both.
class Canvas {
 public:
  Canvas(int columns, int rows, bool braille)
      : columns_(columns),
        rows_(rows),
        dx_(braille ? 2 : 1),
        dy_(braille ? 4 : 1),
        cells_(static_cast<std::size_t>(columns * rows)) {}

  int dotColumns() const { return columns_ * dx_; }
  int dotRows() const { return rows_ * dy_; }
  bool braille() const { return dx_ == 2; }

  // Does not check its arguments; positions that may lie outside go through cellOfDot.
  Cell& at(int column, int row) {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  Cell* cellOfDot(int x, int y) {
    // Negative dots must be refused before the division: -1 / 2 is 0 and would land in the first
    // column.
    if (x < 0 || y < 0 || x >= dotColumns() || y >= dotRows()) return nullptr;
    return &at(x / dx_, y / dy_);
  }

  // Braille dots of several series add up in a cell, while in ASCII the last mark replaces the
  // earlier one. The line bits keep all the series either way, so the cell is still known to be
  // shared.
  void dot(int x, int y, int series) {
    Cell* cell = cellOfDot(x, y);
    if (cell == nullptr) return;
    if (braille()) {
      cell->dots |= brailleBit(x % dx_, y % dy_);
    } else {
      cell->mark = marks[series % chartSeriesLimit];
    }
    cell->lines |= lineBit(series);
  }

  void line(int x0, int y0, int x1, int y1, int series) {
    // One step per dot along the longer direction leaves no gaps: from (0, 0) to (4, 2) there are
    // five dots, in rows 0, 1, 1, 2, 2.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      // Both ends on the same dot give no steps; t is then 0 and that one dot is drawn.
      const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
      dot(static_cast<int>(std::lround(x0 + t * (x1 - x0))),
          static_cast<int>(std::lround(y0 + t * (y1 - y0))), series);
    }
  }

  // A series' mark where its line is alone in the cell.
  void mark(int x, int y, int series) {
    Cell* cell = cellOfDot(x, y);
    if (cell != nullptr && cell->owner() == series) cell->mark = marks[series % chartSeriesLimit];
  }

 private:
  int columns_;
  int rows_;
  int dx_;
  int dy_;
  std::vector<Cell> cells_;
};

// Values to canvas dots.
struct Scale {
  double x0, x1;
  const ValueAxis* y;
  int columns, rows;  // in dots

  int x(double v) const {
    // A single x value has no range to divide by and goes to the middle.
    if (x1 == x0) return columns / 2;
    return static_cast<int>(std::lround((v - x0) / (x1 - x0) * (columns - 1)));
  }
  // Position 1 on the axis is the top row 0, position 0 the last row.
  int row(double v) const {
    return static_cast<int>(std::lround((1 - y->position(v)) * (rows - 1)));
  }
};

std::string glyphOf(const Cell& cell) {
  // Tested before the shared sign, since the lines that cross usually share this very cell. A mark
  // likewise comes before the dots and replaces them.
  if (cell.crossing) return std::string(1, crossingMark);
  if (cell.shared()) return std::string(1, sharedCellMark);
  if (cell.mark != 0) return std::string(1, cell.mark);
  if (cell.dots != 0) return brailleGlyph(cell.dots);
  return " ";
}

// One row of cells in their series' colours, without trailing blanks.
std::string cellRow(const std::vector<Cell>& cells, const OutputStyle& style) {
  std::string out;
  int runOwner = noSeries;
  std::string run;
  const auto flush = [&] {
    out += runOwner == noSeries ? run : inSeriesColour(run, runOwner, style);
    run.clear();
  };
  std::size_t end = cells.size();
  while (end > 0 && glyphOf(cells[end - 1]) == " ") --end;
  for (std::size_t i = 0; i < end; ++i) {
    const Cell& cell = cells[i];
    const int owner = cell.crossing ? noSeries : cell.owner();
    // The run must be written before runOwner changes, because flush colours it for the series it
    // was collected under.
    if (owner != runOwner && !run.empty()) flush();
    runOwner = owner;
    run += glyphOf(cell);
  }
  flush();
  return out;
}

}  // namespace

char seriesMark(int i) { return marks[i % chartSeriesLimit]; }

std::string terminalChart(const LineChart& chart, const TextStyle& style, int plotRows) {
  const int width = std::max(style.width, 60);
  const int rows = std::max(plotRows, 4);
  const bool utf8 = style.utf8;
  // The count asked for grows with the height: 16 rows give 6, 4 rows give 3.
  const ValueAxis axis = chartYAxis(chart, std::max(3, rows / 3 + 1), true);
  const bool never = hasNever(chart);
  const std::string neverLabel = "never";

  // The labels are made before the canvas because their widest decides the plot's width: 80
  // columns with labels of 5 leave 72.
  std::vector<std::string> yLabels;
  int labelWidth = never ? displayWidth(neverLabel) : 0;
  for (double v : axis.ticks) {
    yLabels.push_back(axis.label(v));
    labelWidth = std::max(labelWidth, displayWidth(yLabels.back()));
  }
  // label, a blank, the axis, the plot, one column spare on the right
  const int plotColumns = width - labelWidth - 3;
  // The first and last x are taken as the ends of the range, so xs has to be in ascending order.
  const double x0 = chart.xs.empty() ? 0 : chart.xs.front();
  const double x1 = chart.xs.empty() ? 1 : chart.xs.back();

  Canvas canvas(plotColumns, rows, utf8);
  // Counts in dots, not cells, and keeps a pointer to the axis, which must outlive it.
  const Scale scale{x0, x1, &axis, canvas.dotColumns(), canvas.dotRows()};
  const int count = static_cast<int>(chart.series.size());
  // Missing values, infinities, NaN and values off the axis have no row to be rounded to.
  const auto drawn = [&](const std::optional<double>& y) {
    return y && std::isfinite(*y) && axis.holds(*y);
  };
  for (int s = 0; s < count; ++s) {
    const std::vector<std::optional<double>>& ys = chart.series[static_cast<std::size_t>(s)].ys;
    const std::size_t n = std::min(ys.size(), chart.xs.size());
    // The last point drawn, where the line goes on from it.
    bool joined = false;
    int px = 0;
    int py = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!drawn(ys[i])) {
        // A gap ends the line, so the next value starts a new one with a single dot; a lone point
        // between gaps stays visible that way.
        joined = false;
        continue;
      }
      const int x = scale.x(chart.xs[i]);
      const int y = scale.row(*ys[i]);
      if (joined) {
        canvas.line(px, py, x, y, s);
      } else {
        canvas.dot(x, y, s);
      }
      joined = true;
      px = x;
      py = y;
    }
  }
  // A second pass, since a cell's owner is settled only once all lines are drawn. ASCII needs
  // none: its lines already consist of marks.
  for (int s = 0; s < count && utf8; ++s) {
    const std::vector<std::optional<double>>& ys = chart.series[static_cast<std::size_t>(s)].ys;
    const std::size_t n = std::min(ys.size(), chart.xs.size());
    if (n == 0) continue;
    // Marks at about one point in six columns, each series at its own
    // phase so that marks of lines that run together do not all collide.
    const std::size_t every =
        std::max<std::size_t>(1, n * 6 / static_cast<std::size_t>(plotColumns));
    // With 120 points on 72 columns every is 10, and three series start at points 0, 3 and 6.
    const std::size_t phase = every * static_cast<std::size_t>(s) / static_cast<std::size_t>(count);
    for (std::size_t i = phase; i < n; i += every) {
      if (drawn(ys[i])) canvas.mark(scale.x(chart.xs[i]), scale.row(*ys[i]), s);
    }
  }
  bool anyCrossing = false;
  for (const ChartCrossing& crossing : chart.crossings) {
    const std::optional<double> at = crossingPosition(chart, crossing, axis);
    if (!at) continue;
    // The same rounding as Scale::row, so that the sign falls on the row where the lines were
    // drawn.
    const int row = static_cast<int>(std::lround((1 - *at) * (canvas.dotRows() - 1)));
    if (Cell* cell = canvas.cellOfDot(scale.x(crossing.x), row)) {
      cell->crossing = true;
      // Noted only for a cell on the canvas, so the legend explains no sign that is not shown.
      anyCrossing = true;
    }
  }

  std::string out;
  if (!chart.title.empty()) out += terminalText(chart.title, style.utf8Names) + "\n";
  std::string yName = chart.yLabel;
  if (axis.log) yName += " (log scale)";
  if (!yName.empty()) out += cutToWidth(terminalText(yName, style.utf8Names), width) + "\n";

  bool anyShared = false;
  if (never) {
    std::vector<Cell> row(static_cast<std::size_t>(plotColumns));
    for (int s = 0; s < count; ++s) {
      const std::vector<std::optional<double>>& ys = chart.series[static_cast<std::size_t>(s)].ys;
      for (std::size_t i = 0; i < ys.size() && i < chart.xs.size(); ++i) {
        if (ys[i]) continue;
        const int column = scale.x(chart.xs[i]) / (utf8 ? 2 : 1);
        Cell& cell = row[static_cast<std::size_t>(std::clamp(column, 0, plotColumns - 1))];
        // Filled in like a plot cell, so cellRow colours a lone series here and shows the shared
        // sign where several have no value.
        cell.lines |= lineBit(s);
        cell.mark = seriesMark(s);
      }
    }
    for (const Cell& cell : row) anyShared = anyShared || cell.shared();
    out += padLeft(neverLabel, labelWidth) + " " + (utf8 ? "\u2524" : "+") +
           cellRow(row, style.marks) + "\n";
  }

  // The row of each y tick.
  std::vector<int> tickRow(axis.ticks.size());
  for (std::size_t t = 0; t < axis.ticks.size(); ++t) {
    // From dot rows to character rows: dot row 13 in braille is character row 3.
    tickRow[t] = scale.row(axis.ticks[t]) / (utf8 ? 4 : 1);
  }
  for (int row = 0; row < rows; ++row) {
    std::string label;
    bool tick = false;
    for (std::size_t t = 0; t < tickRow.size(); ++t) {
      // Where two ticks fall on one row, the later one's label stays.
      if (tickRow[t] == row) label = yLabels[t], tick = true;
    }
    std::vector<Cell> cells;
    for (int column = 0; column < plotColumns; ++column) {
      cells.push_back(canvas.at(column, row));
      // A crossing hides the shared sign, so it does not count towards its legend entry.
      anyShared = anyShared || (cells.back().shared() && !cells.back().crossing);
    }
    std::string line = padLeft(label, labelWidth) + " ";
    line += tick ? (utf8 ? "\u2524" : "+") : (utf8 ? "\u2502" : "|");
    line += cellRow(cells, style.marks);
    out += line + "\n";
  }

  // The x axis: a tick under every round value.
  const Ticks xTicks = roundTicks(x0, x1, std::max(2, plotColumns / 10));
  std::vector<TerminalTick> ticks;
  for (double v : xTicks.values) {
    // The tolerance keeps an end tick that rounding has pushed just outside, such as
    // 0.30000000000000004 where the range ends at 0.3.
    if (v < x0 - 1e-9 * std::fabs(xTicks.step) || v > x1 + 1e-9 * std::fabs(xTicks.step)) continue;
    ticks.push_back({scale.x(v) / (utf8 ? 2 : 1), tickLabel(v, xTicks.step, false)});
  }
  // The plot starts after the label, a blank and the axis, hence the 2.
  out += terminalXAxis(ticks, labelWidth + 2, plotColumns, width, utf8,
                       terminalText(chart.xLabel, style.utf8Names));

  // The legend: each series' mark in its colour and its name, then the
  // marks of shared cells and crossings where the chart has them.
  std::vector<TerminalLegendEntry> entries;
  for (int s = 0; s < count; ++s) {
    // The width 1 is given separately because colour sequences lengthen the string without taking
    // up columns.
    entries.push_back(
        {inSeriesColour(std::string(1, seriesMark(s)), s, style.marks), 1,
         terminalText(chart.series[static_cast<std::size_t>(s)].name, style.utf8Names)});
  }
  if (anyShared) {
    entries.push_back({std::string(1, sharedCellMark), 1, count == 2 ? "both" : "shared"});
  }
  if (anyCrossing) entries.push_back({std::string(1, crossingMark), 1, "crossing"});
  out += terminalLegend(entries, width);
  return out;
}
