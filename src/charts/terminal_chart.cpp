#include "charts/terminal_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "charts/chart_scale.h"
#include "console/display_width.h"
#include "console/text_columns.h"
#include "console/visible_text.h"

namespace {

constexpr char marks[] = {'*', '+', 'o', 'x', '#', '@', '%', '&'};
// Blue, red, green, magenta, yellow, cyan, grey, white (terminfo's colour
// numbers): the basic ones, so that every colour terminal has them, but grey,
// which is white where the terminal has only 8.
constexpr int colours[] = {4, 1, 2, 5, 3, 6, 8, 7};
constexpr int greyWithoutBright = 7;
constexpr int noSeries = -1;

struct Cell {
  unsigned dots = 0;     // braille dot bits
  char mark = 0;         // a mark or an ASCII line character
  int owner = noSeries;  // the series drawn last here
};

// The braille bit of the dot at column dx (0, 1) and row dy (0..3) of a cell.
unsigned brailleBit(int dx, int dy) {
  static constexpr unsigned bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  return bits[dx][dy];
}

std::string brailleGlyph(unsigned dots) {
  const unsigned code = 0x2800 + dots;
  std::string glyph;
  glyph += static_cast<char>(0xe0 | (code >> 12));
  glyph += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
  glyph += static_cast<char>(0x80 | (code & 0x3f));
  return glyph;
}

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

  Cell& at(int column, int row) {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }

  void dot(int x, int y, int series) {
    if (x < 0 || y < 0 || x >= dotColumns() || y >= dotRows()) return;
    Cell& cell = at(x / dx_, y / dy_);
    if (braille()) {
      cell.dots |= brailleBit(x % dx_, y % dy_);
    } else {
      cell.mark = marks[series % chartSeriesLimit];
    }
    cell.owner = series;
  }

  void line(int x0, int y0, int x1, int y1, int series) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
      dot(static_cast<int>(std::lround(x0 + t * (x1 - x0))),
          static_cast<int>(std::lround(y0 + t * (y1 - y0))), series);
    }
  }

  void mark(int x, int y, int series) {
    if (x < 0 || y < 0 || x >= dotColumns() || y >= dotRows()) return;
    Cell& cell = at(x / dx_, y / dy_);
    cell.mark = marks[series % chartSeriesLimit];
    cell.owner = series;
  }

 private:
  int columns_;
  int rows_;
  int dx_;
  int dy_;
  std::vector<Cell> cells_;
};

std::string coloured(const std::string& text, int series, const OutputStyle& marks) {
  if (series == noSeries) return text;
  int colour = colours[series % chartSeriesLimit];
  if (!marks.hasColour(colour)) colour = greyWithoutBright;
  if (!marks.hasColour(colour)) return text;
  return marks.foreground[static_cast<std::size_t>(colour)] + text + marks.defaultColour;
}

// The points of a series as canvas dots; nullopt where it has no value.
struct Scale {
  double x0, x1, y0, y1;
  int columns, rows;  // in dots

  int x(double v) const {
    if (x1 == x0) return columns / 2;
    return static_cast<int>(std::lround((v - x0) / (x1 - x0) * (columns - 1)));
  }
  int y(double v) const { return static_cast<int>(std::lround((y1 - v) / (y1 - y0) * (rows - 1))); }
};

}  // namespace

char seriesMark(int i) { return marks[i % chartSeriesLimit]; }

std::string terminalChart(const LineChart& chart, const TextStyle& style, int plotRows) {
  const int width = std::max(style.width, 60);
  const int rows = std::max(plotRows, 4);
  const bool utf8 = style.utf8;

  const Ticks yTicks = valueTicks(chart, std::max(3, rows / 3));

  std::vector<std::string> yLabels;
  int labelWidth = 0;
  for (double v : yTicks.values) {
    yLabels.push_back(tickLabel(v, yTicks.step, chart.yIsChance));
    labelWidth = std::max(labelWidth, displayWidth(yLabels.back()));
  }
  // label, a blank, the axis, the plot, one column spare on the right
  const int plotColumns = width - labelWidth - 3;
  const double x0 = chart.xs.empty() ? 0 : chart.xs.front();
  const double x1 = chart.xs.empty() ? 1 : chart.xs.back();

  Canvas canvas(plotColumns, rows, utf8);
  const Scale scale{x0, x1, yTicks.low, yTicks.high, canvas.dotColumns(), canvas.dotRows()};
  const int count = static_cast<int>(chart.series.size());
  for (int s = 0; s < count; ++s) {
    const std::vector<std::optional<double>>& ys = chart.series[static_cast<std::size_t>(s)].ys;
    const std::size_t n = std::min(ys.size(), chart.xs.size());
    std::optional<std::pair<int, int>> previous;
    for (std::size_t i = 0; i < n; ++i) {
      if (!ys[i] || !std::isfinite(*ys[i])) {
        previous.reset();
        continue;
      }
      const std::pair<int, int> here{scale.x(chart.xs[i]), scale.y(*ys[i])};
      if (previous) {
        canvas.line(previous->first, previous->second, here.first, here.second, s);
      } else {
        canvas.dot(here.first, here.second, s);
      }
      previous = here;
    }
    if (!utf8 || n == 0) continue;
    // Marks at about one point in six columns, each series at its own
    // phase so that marks of lines that run together do not all collide.
    const std::size_t every =
        std::max<std::size_t>(1, n * 6 / static_cast<std::size_t>(plotColumns));
    const std::size_t phase = every * static_cast<std::size_t>(s) / static_cast<std::size_t>(count);
    for (std::size_t i = phase; i < n; i += every) {
      if (ys[i] && std::isfinite(*ys[i])) canvas.mark(scale.x(chart.xs[i]), scale.y(*ys[i]), s);
    }
  }

  std::string out;
  if (!chart.title.empty()) out += terminalText(chart.title, style.utf8Names) + "\n";
  // The row of each y tick.
  std::vector<int> tickRow(yTicks.values.size());
  for (std::size_t t = 0; t < yTicks.values.size(); ++t) {
    tickRow[t] = scale.y(yTicks.values[t]) / (utf8 ? 4 : 1);
  }
  for (int row = 0; row < rows; ++row) {
    std::string label;
    bool tick = false;
    for (std::size_t t = 0; t < tickRow.size(); ++t) {
      if (tickRow[t] == row) label = yLabels[t], tick = true;
    }
    out += padLeft(label, labelWidth) + " ";
    out += tick ? (utf8 ? "\u2524" : "+") : (utf8 ? "\u2502" : "|");
    int runOwner = noSeries;
    std::string run;
    const auto flush = [&] {
      out += coloured(run, runOwner, style.marks);
      run.clear();
    };
    for (int column = 0; column < plotColumns; ++column) {
      const Cell& cell = canvas.at(column, row);
      std::string glyph;
      if (cell.mark != 0) {
        glyph = std::string(1, cell.mark);
      } else if (cell.dots != 0) {
        glyph = brailleGlyph(cell.dots);
      } else {
        glyph = " ";
      }
      const int owner = cell.owner;
      if (owner != runOwner && !run.empty()) flush();
      runOwner = owner;
      run += glyph;
    }
    flush();
    // No trailing blanks.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\n";
  }

  // The x axis: a tick under every round value, its label centred below it
  // where it does not run into the one before.
  const Ticks xTicks = roundTicks(x0, x1, std::max(2, plotColumns / 10));
  std::string axis(static_cast<std::size_t>(plotColumns), '-');
  std::string labels(static_cast<std::size_t>(labelWidth + 2 + plotColumns + 8), ' ');
  std::vector<int> tickColumns;
  int free = 0;  // first column of `labels` not yet used
  for (double v : xTicks.values) {
    if (v < x0 - 1e-9 * std::fabs(xTicks.step) || v > x1 + 1e-9 * std::fabs(xTicks.step)) continue;
    const int column = scale.x(v) / (utf8 ? 2 : 1);
    tickColumns.push_back(column);
    const std::string label = tickLabel(v, xTicks.step, false);
    const int at = labelWidth + 2 + column - displayWidth(label) / 2;
    if (at < free || at + displayWidth(label) > width) continue;
    labels.replace(static_cast<std::size_t>(at), label.size(), label);
    free = at + static_cast<int>(label.size()) + 1;
  }
  std::string axisLine = std::string(static_cast<std::size_t>(labelWidth + 1), ' ');
  axisLine += utf8 ? "\u2514" : "+";
  for (int column = 0; column < plotColumns; ++column) {
    const bool tick =
        std::find(tickColumns.begin(), tickColumns.end(), column) != tickColumns.end();
    axisLine += utf8 ? (tick ? "\u252c" : "\u2500") : (tick ? "+" : "-");
  }
  out += axisLine + "\n";
  while (!labels.empty() && labels.back() == ' ') labels.pop_back();
  out += labels + "\n";
  const std::string xName = terminalText(chart.xLabel, style.utf8Names);
  out += padLeft(xName, labelWidth + 2 + (plotColumns + displayWidth(xName)) / 2) + "\n";

  // The legend: each series' mark in its colour and its name, as many to a
  // line as fit.
  std::string line;
  int used = 0;
  for (int s = 0; s < count; ++s) {
    std::string name =
        terminalText(chart.series[static_cast<std::size_t>(s)].name, style.utf8Names);
    name = cutToWidth(name, width - 4);
    const int columns = 2 + displayWidth(name);
    if (used > 0 && used + 3 + columns > width) {
      out += line + "\n";
      line.clear();
      used = 0;
    }
    if (used > 0) {
      line += "   ";
      used += 3;
    } else {
      line += "  ";
      used += 2;
    }
    line += coloured(std::string(1, seriesMark(s)), s, style.marks) + " " + name;
    used += columns;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}
