#include "charts/terminal_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/chart_scale.h"
#include "charts/palette.h"
#include "charts/terminal_parts.h"
#include "console/display_width.h"
#include "console/visible_text.h"

namespace {

constexpr const char* utf8Shades[] = {"\u2591", "\u2592", "\u2593", "\u2588"};
constexpr const char* asciiShades[] = {".", ":", "+", "*", "#", "@"};
constexpr char missingGlyph = '-';
constexpr int noColour = -1;

// What one map cell shows: a colour (noColour: the terminal's own) or a
// glyph.
struct Look {
  int colour = noColour;
  std::string glyph;
  bool missing = false;  // a value map's cell without a figure
};

// The cells' looks in colour or glyphs, and what the legend says of each.
class MapLooks {
 public:
  MapLooks(const MapChart& map, const TextStyle& style) : map_(map), style_(style) {
    if (map.kind == MapKind::values) {
      const int colours = terminalScaleColour(0, 2, style.marks) >= 0 ? terminalScaleLevels : 0;
      const int glyphs = style.utf8 ? 4 : 6;
      levels_ = mapLevels(map, colours > 0 ? colours : glyphs);
      coloured_ = colours > 0 && style.marks.hasBackground(terminalLevelColour(style.marks));
    } else {
      coloured_ = true;
      for (std::size_t s = 0; s < map.names.size(); ++s) {
        if (!style.marks.hasBackground(seriesTerminalColour(static_cast<int>(s), style.marks))) {
          coloured_ = false;
        }
      }
      if (!style.marks.hasBackground(terminalLevelColour(style.marks))) coloured_ = false;
    }
  }

  bool coloured() const { return coloured_; }

  Look of(std::size_t cell) const {
    if (map_.kind == MapKind::best) {
      const int best = map_.best[cell];
      if (coloured_) {
        return {best == noneAhead ? terminalLevelColour(style_.marks)
                                  : seriesTerminalColour(best, style_.marks),
                " "};
      }
      return {noColour, std::string(1, best == noneAhead ? noneAheadLetter : setUpLetter(best))};
    }
    const std::optional<double>& v = map_.values[cell];
    if (!v || !std::isfinite(*v)) {
      return {coloured_ ? terminalLevelColour(style_.marks) : noColour,
              coloured_ ? " " : std::string(1, missingGlyph), true};
    }
    const int level = levels_.levelOf(*v);
    if (coloured_) return {terminalScaleColour(level, levels_.count(), style_.marks), " "};
    return {noColour, shade(level)};
  }

  // "██ sword", "A sword", "██ 5 to 10", ...: the legend's entries.
  std::vector<TerminalLegendEntry> legend(bool anyMissing) const {
    std::vector<TerminalLegendEntry> entries;
    // A swatch of two cells in the colour, else the cells' own glyph.
    const auto mark = [&](int colour, const std::string& glyph) {
      if (!coloured_ || colour < 0) return TerminalLegendEntry{glyph, 1, ""};
      return TerminalLegendEntry{style_.marks.background[static_cast<std::size_t>(colour)] + "  " +
                                     style_.marks.defaultColour,
                                 2, ""};
    };
    const auto add = [&](TerminalLegendEntry entry, std::string name) {
      entry.name = std::move(name);
      entries.push_back(std::move(entry));
    };
    if (map_.kind == MapKind::best) {
      for (std::size_t s = 0; s < map_.names.size(); ++s) {
        const int i = static_cast<int>(s);
        add(mark(seriesTerminalColour(i, style_.marks), std::string(1, setUpLetter(i))),
            terminalText(map_.names[s], style_.utf8Names));
      }
      add(mark(terminalLevelColour(style_.marks), std::string(1, noneAheadLetter)), "none ahead");
      return entries;
    }
    for (int level = 0; level < levels_.count(); ++level) {
      const double from = levels_.bounds[static_cast<std::size_t>(level)];
      const double to = levels_.bounds[static_cast<std::size_t>(level) + 1];
      add(mark(terminalScaleColour(level, levels_.count(), style_.marks), shade(level)),
          levels_.axis.label(from) + " to " + levels_.axis.label(to));
    }
    if (anyMissing) {
      add(mark(terminalLevelColour(style_.marks), std::string(1, missingGlyph)),
          map_.missingIsNever ? "never" : "none");
    }
    return entries;
  }

 private:
  std::string shade(int level) const {
    const int count = style_.utf8 ? 4 : 6;
    const int at = levels_.count() <= 1
                       ? count - 1
                       : static_cast<int>(std::lround(static_cast<double>(level) * (count - 1) /
                                                      (levels_.count() - 1)));
    return style_.utf8 ? utf8Shades[at] : asciiShades[at];
  }

  const MapChart& map_;
  const TextStyle& style_;
  MapLevels levels_;
  bool coloured_ = false;
};

// Which of `count` values output position p of `positions` shows.
std::size_t sampled(int p, int positions, std::size_t count) {
  return std::min(count - 1, static_cast<std::size_t>(static_cast<double>(p) *
                                                      static_cast<double>(count) / positions));
}

// The colours in force along a line, so that only changes are written.
class Pen {
 public:
  explicit Pen(const OutputStyle& marks) : marks_(marks) {}
  // `text` in these colours (noColour: the terminal's own).
  std::string write(const std::string& text, int foreground, int background) {
    std::string out;
    if ((foreground == noColour && foreground_ != noColour) ||
        (background == noColour && background_ != noColour)) {
      out += marks_.defaultColour;
      foreground_ = background_ = noColour;
    }
    if (foreground != noColour && foreground != foreground_) {
      out += marks_.foreground[static_cast<std::size_t>(foreground)];
    }
    if (background != noColour && background != background_) {
      out += marks_.background[static_cast<std::size_t>(background)];
    }
    foreground_ = foreground;
    background_ = background;
    return out + text;
  }
  // The terminal's own colours again, where they are not.
  std::string end() {
    if (foreground_ == noColour && background_ == noColour) return "";
    foreground_ = background_ = noColour;
    return marks_.defaultColour;
  }

 private:
  const OutputStyle& marks_;
  int foreground_ = noColour;
  int background_ = noColour;
};

}  // namespace

char setUpLetter(int i) { return static_cast<char>('A' + std::clamp(i, 0, 25)); }

std::string terminalMap(const MapChart& map, const TextStyle& style, int mostRows) {
  const int width = std::max(style.width, 60);
  const std::size_t nx = std::max<std::size_t>(map.xs.size(), 1);
  const std::size_t ny = std::max<std::size_t>(map.ys.size(), 1);
  const MapLooks looks(map, style);
  const bool coloured = looks.coloured();
  const bool halves = coloured && style.utf8;  // two map rows a character row

  // The y ticks' labels on the left, the plot right of the axis.
  const double y0 = map.ys.empty() ? 0 : map.ys.front();
  const double y1 = map.ys.empty() ? 1 : map.ys.back();
  const double x0 = map.xs.empty() ? 0 : map.xs.front();
  const double x1 = map.xs.empty() ? 1 : map.xs.back();
  // No more ticks than values, so that each falls on a row of its own.
  const Ticks yTicks = roundTicks(y0, y1, std::min(6, static_cast<int>(ny)));
  int labelWidth = 0;
  for (double v : yTicks.values) {
    labelWidth = std::max(labelWidth, displayWidth(tickLabel(v, yTicks.step, false)));
  }
  const int room = width - labelWidth - 3;
  // Square-ish cells: a map cell takes `repeat` columns and as many half
  // rows (glyphs: half as many rows), within the width and mostRows.
  const int repeat = std::clamp(room / static_cast<int>(nx), 1, 6);
  const int columns = std::min(static_cast<int>(nx) * repeat, room);
  const int perRow = halves ? 2 : 1;  // map rows a character row shows
  // A whole number of rows to each value where they fit.
  const int cellRows = std::clamp(halves ? repeat : repeat / 2, 1,
                                  std::max(1, mostRows * perRow / static_cast<int>(ny)));
  const int rows = std::min(static_cast<int>(ny) * cellRows, mostRows * perRow);  // in map rows
  const int textRows = (rows + perRow - 1) / perRow;

  // Position p from the top of `rows`: its map row.
  const auto rowAt = [&](int p) { return ny - 1 - sampled(p, rows, ny); };
  // The character row of a y value: the one showing its map row.
  const auto textRowOf = [&](double v) {
    const double index = y1 == y0 ? 0 : (v - y0) / (y1 - y0) * static_cast<double>(ny - 1);
    const double fromTop = (static_cast<double>(ny) - 0.5 - index) * rows / static_cast<double>(ny);
    return static_cast<int>(std::floor(std::clamp(fromTop, 0.0, rows - 1.0) / perRow));
  };

  std::string out;
  if (!map.title.empty()) out += terminalText(map.title, style.utf8Names) + "\n";
  out += cutToWidth(terminalText(map.yLabel, style.utf8Names), width) + "\n";
  bool anyMissing = false;
  for (int t = 0; t < textRows; ++t) {
    std::string label;
    bool tick = false;
    for (double v : yTicks.values) {
      if (v < y0 - 1e-9 * yTicks.step || v > y1 + 1e-9 * yTicks.step) continue;
      if (textRowOf(v) == t) label = tickLabel(v, yTicks.step, false), tick = true;
    }
    std::string line = padLeft(label, labelWidth) + " ";
    line += tick ? (style.utf8 ? "\u2524" : "+") : (style.utf8 ? "\u2502" : "|");
    Pen pen(style.marks);
    for (int c = 0; c < columns; ++c) {
      const std::size_t column = sampled(c, columns, nx);
      const Look top = looks.of(map.cell(rowAt(perRow * t), column));
      anyMissing = anyMissing || top.missing;
      if (!coloured) {
        line += top.glyph;
      } else if (!halves) {
        line += pen.write(" ", noColour, top.colour);
      } else if (perRow * t + 1 < rows) {
        // The upper map row in the foreground of an upper half block, the
        // lower in the background.
        const Look bottom = looks.of(map.cell(rowAt(perRow * t + 1), column));
        anyMissing = anyMissing || bottom.missing;
        line += pen.write("\u2580", top.colour, bottom.colour);
      } else {
        line += pen.write("\u2580", top.colour, noColour);  // a lone upper row
      }
    }
    line += pen.end();
    out += line + "\n";
  }

  // The x axis: ticks at round values under the cells that hold them.
  const Ticks xTicks =
      roundTicks(x0, x1, std::clamp(columns / 8, 2, std::max(2, static_cast<int>(nx))));
  std::vector<TerminalTick> ticks;
  for (double v : xTicks.values) {
    if (v < x0 - 1e-9 * xTicks.step || v > x1 + 1e-9 * xTicks.step) continue;
    const double index = x1 == x0 ? 0 : (v - x0) / (x1 - x0) * static_cast<double>(nx - 1);
    ticks.push_back(
        {static_cast<int>(std::floor((index + 0.5) * columns / static_cast<double>(nx))),
         tickLabel(v, xTicks.step, false)});
  }
  out += terminalXAxis(ticks, labelWidth + 2, columns, width, style.utf8,
                       terminalText(map.xLabel, style.utf8Names));

  // The legend, as many entries to a line as fit.
  if (map.kind == MapKind::values) {
    std::string name = terminalText(map.valueLabel, style.utf8Names);
    const ValueAxis axis = mapValueAxis(map, 6, true);
    if (axis.log) name += " (log scale)";
    out += cutToWidth(name, width) + ":\n";
  }
  out += terminalLegend(looks.legend(anyMissing && map.kind == MapKind::values), width);
  return out;
}
