/*
 * Draws a grid of cells over two fields as SVG text, coloured either by the set-up that is best in
 * each cell or by a value on a colour scale. svgMapArea turns the grid's size into pixel
 * positions, which the cells, borders, tick marks and legend all share. mapSvg paints the cells
 * first and puts borders, frame, axes and legend over them. For a value map, one axis serves both
 * the cells and the legend, so a colour means the same in both. Row 0 lies at the bottom, although
 * SVG's y grows downwards.
 */
#include "charts/svg_map.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_scale.h"
#include "charts/chart_text.h"
#include "charts/palette.h"
#include "charts/svg_parts.h"

namespace {

constexpr double pictureWidth = 800;
constexpr double plotLeft = 90;
constexpr double plotWidth = 540;
constexpr double mostHeight = 420;
constexpr double leastHeight = 160;
// The legend's column runs from 90 + 540 + 24 = 654 to 790, which leaves 136 pixels for swatches
// and text.
constexpr double legendLeft = plotLeft + plotWidth + 24;
constexpr double legendRight = pictureWidth - 10;
constexpr double barWidth = 18;
constexpr double legendSize = 13;

std::string rect(double x, double y, double w, double h, const std::string& fill) {
  return "<rect x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" width=\"" + svgNumber(w) +
         "\" height=\"" + svgNumber(h) + "\" fill=\"" + fill + "\"/>\n";
}

// The fill of a cell.
std::string fillOf(const MapChart& map, const ValueAxis& axis, std::size_t cell) {
  // Each kind of map reads only its own array here, and that array needs an entry for every cell.
  if (map.kind == MapKind::best) {
    const int best = map.best[cell];
    return best == noneAhead ? ink::level : seriesLook(best).colour;
  }
  const std::optional<double>& v = map.values[cell];
  // mapSvg finds out whether a legend entry for missing cells is needed by comparing fills with
  // this colour, so it must differ from the colours of the scale.
  if (!v || !std::isfinite(*v) || !axis.holds(*v)) return ink::missing;
  return scaleColour(axis.position(*v));
}

// Round ticks along one of the map's fields: at the cells' centres.
std::string fieldAxis(const MapChart& map, const MapArea& area, bool horizontal) {
  const std::vector<double>& values = horizontal ? map.xs : map.ys;
  const double v0 = values.empty() ? 0 : values.front();
  const double v1 = values.empty() ? 1 : values.back();
  const std::size_t n = std::max<std::size_t>(values.size(), 1);
  const Ticks ticks = roundTicks(v0, v1, horizontal ? 9 : 7);
  const PlotArea& p = area.plot;
  std::string out;
  for (double v : ticks.values) {
    // The slack keeps an end tick that rounding moved just past the first or last value.
    if (v < v0 - 1e-9 * ticks.step || v > v1 + 1e-9 * ticks.step) continue;
    // Places a value by its share of the whole range, which meets the cells only if the field's
    // values are evenly spaced. With 11 columns from 0 to 100, a tick at 50 has index 5 and lands
    // at 90 + 5.5 * 540 / 11 = 360, the centre of the sixth column. A single value has index 0.
    const double index = v1 == v0 ? 0 : (v - v0) / (v1 - v0) * static_cast<double>(n - 1);
    const std::string label = xmlText(tickLabel(v, ticks.step, false));
    if (horizontal) {
      const double x = p.left + (index + 0.5) * area.cellWidth;
      out += "<line x1=\"" + svgNumber(x) + "\" y1=\"" + svgNumber(p.bottom) + "\" x2=\"" +
             svgNumber(x) + "\" y2=\"" + svgNumber(p.bottom + 5) + "\" stroke=\"" + ink::frame +
             "\"/>\n";
      out += svgText(x, p.bottom + 19, label, "text-anchor=\"middle\"");
    } else {
      const double y = p.bottom - (index + 0.5) * area.cellHeight;
      out += "<line x1=\"" + svgNumber(p.left - 5) + "\" y1=\"" + svgNumber(y) + "\" x2=\"" +
             svgNumber(p.left) + "\" y2=\"" + svgNumber(y) + "\" stroke=\"" + ink::frame + "\"/>\n";
      out += svgText(p.left - 9, y + 4, label, "text-anchor=\"end\"");
    }
  }
  return out;
}

// Every edge between two cells whose best set-ups differ, joined into one
// path.
std::string borders(const MapChart& map, const MapArea& area) {
  const std::size_t nx = map.xs.size();
  const std::size_t ny = map.ys.size();
  std::string d;
  const PlotArea& p = area.plot;
  // Both helpers take the number of a grid line, not of a cell: x(c) is the left side of column c
  // and y(r) the lower side of row r.
  const auto x = [&](std::size_t c) {
    return svgNumber(p.left + static_cast<double>(c) * area.cellWidth);
  };
  const auto y = [&](std::size_t r) {
    return svgNumber(p.bottom - static_cast<double>(r) * area.cellHeight);
  };
  for (std::size_t r = 0; r < ny; ++r) {
    // Written as c + 1 < nx because nx - 1 would wrap round for an empty map.
    for (std::size_t c = 0; c + 1 < nx; ++c) {
      // A vertical edge right of cell (r, c), run on up while it lasts.
      if (map.best[map.cell(r, c)] == map.best[map.cell(r, c + 1)]) continue;
      // The edge one row below already belongs to a run that was followed up through this row, so
      // starting here would draw it twice.
      if (r > 0 && map.best[map.cell(r - 1, c)] != map.best[map.cell(r - 1, c + 1)]) continue;
      // Only the presence of a difference counts, so a run goes on even where the two set-ups
      // change. If rows 2 to 4 differ, top ends at 5 and one line runs from y(2) to y(5).
      std::size_t top = r + 1;
      while (top < ny && map.best[map.cell(top, c)] != map.best[map.cell(top, c + 1)]) ++top;
      d += "M" + x(c + 1) + "," + y(r) + "V" + y(top);
    }
  }
  for (std::size_t r = 0; r + 1 < ny; ++r) {
    for (std::size_t c = 0; c < nx; ++c) {
      // A horizontal edge above cell (r, c), run on right while it lasts.
      if (map.best[map.cell(r, c)] == map.best[map.cell(r + 1, c)]) continue;
      // The same rule sideways: an edge to the left has already carried its run over this column.
      if (c > 0 && map.best[map.cell(r, c - 1)] != map.best[map.cell(r + 1, c - 1)]) continue;
      std::size_t right = c + 1;
      while (right < nx && map.best[map.cell(r, right)] != map.best[map.cell(r + 1, right)])
        ++right;
      d += "M" + x(c) + "," + y(r + 1) + "H" + x(right);
    }
  }
  if (d.empty()) return "";
  return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + ink::text +
         "\" stroke-width=\"1.5\" stroke-linecap=\"square\"/>\n";
}

std::string bestLegend(const MapChart& map, const MapArea& area) {
  std::string out = "<g fill=\"" + std::string(ink::text) + "\">\n";
  // The start, the row step and the extra entry for "none ahead" are counted again in mapSvg for
  // the picture's height; the two must agree, or long legends are cut off.
  double y = area.plot.top + 8;
  // The swatch and its gap take 22 of the 136 pixels, so names are cut to 114.
  const double nameRoom = legendRight - legendLeft - 22;
  const auto entry = [&](const std::string& fill, const std::string& xml) {
    out += rect(legendLeft, y - 10, 14, 14, fill);
    out += svgText(legendLeft + 22, y + 2, xml);
    y += svgLegendRow;
  };
  for (std::size_t s = 0; s < map.names.size(); ++s) {
    entry(seriesLook(static_cast<int>(s)).colour,
          xmlTextWithin(map.names[s], nameRoom, legendSize));
  }
  entry(ink::level, "none ahead");
  return out + "</g>\n";
}

std::string scaleLegend(const MapChart& map, const MapArea& area, const ValueAxis& axis,
                        bool anyMissing) {
  const PlotArea& p = area.plot;
  std::string out = "<g fill=\"" + std::string(ink::text) + "\">\n";
  std::string name = map.valueLabel;
  if (axis.log) name += " (log scale)";
  out += svgText(legendLeft, p.top - 8, xmlTextWithin(name, legendRight - legendLeft, 12),
                 "font-size=\"12\"");
  // The bar in thin bands from the bottom (low) to the top (high).
  const double barBottom = anyMissing ? p.bottom - 34 : p.bottom;
  // With missing cells the bar ends 34 pixels above the plot's bottom: 14 for their swatch and 20
  // of air between the two.
  const double height = barBottom - p.top;
  constexpr int bands = 64;
  for (int b = 0; b < bands; ++b) {
    // The colour is taken at the band's middle, so the first band shows 0.5 / 64 and the last 63.5
    // / 64 of the scale.
    const double t = (b + 0.5) / bands;
    // The extra half pixel makes each band overlap the one below it, which hides hairline gaps
    // between them.
    out += rect(legendLeft, barBottom - (b + 1) * height / bands, barWidth, height / bands + 0.5,
                scaleColour(t));
  }
  for (double v : axis.ticks) {
    // Ticks use the same axis position that colours the cells, so a label stands beside the colour
    // of its value on a log axis too.
    const double y = barBottom - axis.position(v) * height;
    out += "<line x1=\"" + svgNumber(legendLeft + barWidth) + "\" y1=\"" + svgNumber(y) +
           "\" x2=\"" + svgNumber(legendLeft + barWidth + 5) + "\" y2=\"" + svgNumber(y) +
           "\" stroke=\"" + ink::frame + "\"/>\n";
    out += svgText(legendLeft + barWidth + 8, y + 4, xmlText(axis.label(v)));
  }
  if (anyMissing) {
    out += rect(legendLeft, p.bottom - 14, barWidth, 14, ink::missing);
    out += svgText(legendLeft + barWidth + 8, p.bottom - 3, map.missingIsNever ? "never" : "none");
  }
  return out + "</g>\n";
}

}  // namespace

MapArea svgMapArea(const MapChart& map) {
  // At least one column and one row are assumed, so an empty map divides by 1 and not by 0.
  const double nx = static_cast<double>(std::max<std::size_t>(map.xs.size(), 1));
  const double ny = static_cast<double>(std::max<std::size_t>(map.ys.size(), 1));
  MapArea area;
  area.cellWidth = plotWidth / nx;
  // Cells are square unless a limit applies. 20 by 10 cells give 540 * 10 / 20 = 270 high, 27
  // pixels each way; 100 by 10 would be 54 high and is raised to 160, which makes cells 5.4 wide
  // and 16 high.
  const double height = std::clamp(plotWidth * ny / nx, leastHeight, mostHeight);
  area.cellHeight = height / ny;
  // A value map needs 10 pixels more because scaleLegend writes the scale's name above the plot's
  // top.
  const double top = svgHeaderBottom(map.subtitle) + (map.kind == MapKind::values ? 10 : 0);
  area.plot = {plotLeft, plotLeft + plotWidth, top, top + height};
  return area;
}

std::string mapSvg(const MapChart& map) {
  const MapArea area = svgMapArea(map);
  const PlotArea& p = area.plot;
  const ValueAxis axis = mapValueAxis(map, 8, true);
  const std::size_t nx = map.xs.size();
  const std::size_t ny = map.ys.size();

  // Crisp edges turn off the smoothing that would let thin seams show between neighbouring cells.
  std::string body = "<g shape-rendering=\"crispEdges\">\n";
  bool anyMissing = false;
  // One rectangle per run of equal cells along a row.
  for (std::size_t r = 0; r < ny; ++r) {
    for (std::size_t c = 0; c < nx;) {
      const std::string fill = fillOf(map, axis, map.cell(r, c));
      // Has to be complete before scaleLegend is called, which shortens its bar by it.
      anyMissing = anyMissing || fill == ink::missing;
      std::size_t end = c + 1;
      while (end < nx && fillOf(map, axis, map.cell(r, end)) == fill) ++end;
      // A rectangle is placed by its upper side, hence r + 1. If cells 3 to 6 share a fill, c is 3
      // and end is 7, and one rectangle four cells wide covers them.
      body += rect(p.left + static_cast<double>(c) * area.cellWidth,
                   p.bottom - static_cast<double>(r + 1) * area.cellHeight,
                   static_cast<double>(end - c) * area.cellWidth, area.cellHeight, fill);
      c = end;
    }
  }
  body += "</g>\n";
  // Borders compare set-up numbers and not fills, so they also part neighbouring set-ups that
  // share a colour.
  if (map.kind == MapKind::best) body += borders(map, area);
  body += "<rect x=\"" + svgNumber(p.left) + "\" y=\"" + svgNumber(p.top) + "\" width=\"" +
          svgNumber(p.right - p.left) + "\" height=\"" + svgNumber(p.bottom - p.top) +
          "\" fill=\"none\" stroke=\"" + ink::frame + "\" stroke-width=\"1\"/>\n";
  body += "<g fill=\"" + std::string(ink::text) + "\">\n";
  body += fieldAxis(map, area, true);
  body += fieldAxis(map, area, false);
  body +=
      svgText((p.left + p.right) / 2, p.bottom + 44, xmlText(map.xLabel), "text-anchor=\"middle\"");
  const std::string middle = svgNumber((p.top + p.bottom) / 2);
  body += svgText(30, (p.top + p.bottom) / 2, xmlText(map.yLabel),
                  "text-anchor=\"middle\" transform=\"rotate(-90 30 " + middle + ")\"");
  body += "</g>\n";
  body +=
      map.kind == MapKind::best ? bestLegend(map, area) : scaleLegend(map, area, axis, anyMissing);
  const double legendBottom =
      map.kind == MapKind::best
          ? p.top + 8 + svgLegendRow * static_cast<double>(map.names.size() + 1)
          : p.bottom;
  // The taller of the two columns decides: the plot with its axis names below it, or a legend of
  // many set-ups that runs on past the plot.
  const double height = std::max(p.bottom + 60, legendBottom + 10);
  return svgHeader(map.title, map.subtitle, pictureWidth, height) + body + "</svg>\n";
}
