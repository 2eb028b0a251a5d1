/*
 * Builds SVG pictures as plain strings, one element per line. Numbers from the callers go through
 * svgNumber and text elements through svgText, which expects its text already escaped; titles and
 * legend names are escaped and cut to their room before they reach it. The header opens the svg
 * element and leaves it open, so whoever calls it must add the closing tag after the last part.
 * The functions share no state beyond the size constants, and the order of the pieces in the
 * output is the order in which they are painted.
 */
#include "charts/svg_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/chart_text.h"

namespace {

constexpr double titleSize = 17;
constexpr double subtitleSize = 13;
constexpr double legendSize = 13;
constexpr double legendGap = 8;  // after the sample, and between columns

}  // namespace

std::string svgNumber(double v) {
  // Two fixed decimals mean there is always a point, so stripping zeros stops there: 100.00
  // becomes "100." and then "100", while 12.50 becomes "12.5".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // Tiny negative values round to "-0.00", which the stripping turns into "-0".
  if (text == "-0") text = "0";
  return text;
}

// The subtitle's baseline is at 52, so a header that has one needs 14 more units.
double svgHeaderBottom(const std::string& subtitle) { return subtitle.empty() ? 60 : 74; }

std::string svgHeader(const std::string& title, const std::string& subtitle, double width,
                      double height) {
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + svgNumber(width) + "\" height=\"" +
         svgNumber(height) + "\" viewBox=\"0 0 " + svgNumber(width) + " " + svgNumber(height) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  out += "<title>" + xmlText(title) + "</title>\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + svgNumber(width) + "\" height=\"" + svgNumber(height) +
         "\" fill=\"" + ink::paper + "\"/>\n";
  // Bold takes about a tenth more than the regular face.
  out += svgText(width / 2, 30, xmlTextWithin(title, (width - 20) / 1.1, titleSize),
                 "text-anchor=\"middle\" font-size=\"17\" font-weight=\"bold\" fill=\"" +
                     std::string(ink::text) + "\"");
  // The subtitle sets no font size of its own: it takes the 13 of the svg element, which must stay
  // equal to subtitleSize or the cut would be measured at the wrong size.
  if (!subtitle.empty()) {
    out += svgText(width / 2, 52, xmlTextWithin(subtitle, width - 20, subtitleSize),
                   "text-anchor=\"middle\" fill=\"" + std::string(ink::quiet) + "\"");
  }
  return out;
}

std::string svgText(double x, double y, const std::string& xml, const std::string& attributes) {
  std::string out = "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\"";
  if (!attributes.empty()) out += " " + attributes;
  return out + ">" + xml + "</text>\n";
}

std::string svgMark(const SeriesLook& look, double x, double y) {
  const std::string c = look.colour;
  const auto at = [&](double dx, double dy) { return svgNumber(x + dx) + "," + svgNumber(y + dy); };
  const std::string mark = look.mark;
  if (mark == "circle") {
    return "<circle cx=\"" + svgNumber(x) + "\" cy=\"" + svgNumber(y) + "\" r=\"4\" fill=\"" + c +
           "\"/>\n";
  }
  // The paper fill hides the line under the ring, provided the mark is written after the line.
  if (mark == "ring") {
    return "<circle cx=\"" + svgNumber(x) + "\" cy=\"" + svgNumber(y) + "\" r=\"4\" fill=\"" +
           ink::paper + "\" stroke=\"" + c + "\" stroke-width=\"2\"/>\n";
  }
  if (mark == "square") {
    return "<rect x=\"" + svgNumber(x - 3.5) + "\" y=\"" + svgNumber(y - 3.5) +
           "\" width=\"7\" height=\"7\" fill=\"" + c + "\"/>\n";
  }
  // Two strokes through the centre: plus runs along the axes, cross along the diagonals.
  if (mark == "plus" || mark == "cross") {
    const double d = 4.5;
    const bool plus = mark == "plus";
    return "<path d=\"M" + (plus ? at(-d, 0) : at(-d, -d)) + "L" + (plus ? at(d, 0) : at(d, d)) +
           "M" + (plus ? at(0, -d) : at(-d, d)) + "L" + (plus ? at(0, d) : at(d, -d)) +
           "\" stroke=\"" + c + "\" stroke-width=\"2\" fill=\"none\"/>\n";
  }
  // SVG's y grows downwards, so the triangle's tip is at -5. A mark name not handled here leaves
  // the points empty, and nothing is drawn.
  std::string points;
  if (mark == "triangle") points = at(0, -5) + " " + at(4.5, 3.5) + " " + at(-4.5, 3.5);
  if (mark == "down") points = at(0, 5) + " " + at(4.5, -3.5) + " " + at(-4.5, -3.5);
  if (mark == "diamond") points = at(0, -5) + " " + at(5, 0) + " " + at(0, 5) + " " + at(-5, 0);
  return "<polygon points=\"" + points + "\" fill=\"" + c + "\"/>\n";
}

std::string svgStroke(const SeriesLook& look) {
  std::string out = "fill=\"none\" stroke=\"" + std::string(look.colour) +
                    "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"";
  // An empty dash pattern means a solid line; the pointer itself must not be null.
  if (*look.dash != 0) out += " stroke-dasharray=\"" + std::string(look.dash) + "\"";
  return out;
}

SvgLegend svgLegend(const std::vector<std::string>& names, double left, double right, double top,
                    double sampleWidth,
                    const std::function<std::string(std::size_t, double, double)>& sample) {
  SvgLegend legend;
  // Without names the column count below would become 0 and be divided by.
  if (names.empty()) return legend;
  // As few columns as leave every name whole, at least one, at most three.
  double widest = 0;
  for (const std::string& name : names) widest = std::max(widest, textWidth(name, legendSize));
  const double room = right - left;
  // Starts at three and drops a column while the widest name does not fit. With 600 of room, a
  // sample of 30 and a widest name of 150, each column needs 196 and gets 200, so three stay; a
  // name of 160 needs 206 and leaves two.
  std::size_t columns = 3;
  while (columns > 1 &&
         room / static_cast<double>(columns) < sampleWidth + legendGap + widest + legendGap) {
    --columns;
  }
  // Fewer names than columns share the whole room, so two names get half each.
  columns = std::min(columns, names.size());
  const double columnWidth = room / static_cast<double>(columns);
  const double nameRoom = columnWidth - sampleWidth - 2 * legendGap;
  legend.svg = "<g>\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double x = left + columnWidth * static_cast<double>(i % columns);
    const double y = top + svgLegendRow * static_cast<double>(i / columns);
    legend.svg += sample(i, x, y);
    legend.svg +=
        svgText(x + sampleWidth + legendGap, y + 4, xmlTextWithin(names[i], nameRoom, legendSize),
                "fill=\"" + std::string(ink::text) + "\"");
  }
  legend.svg += "</g>\n";
  // Rounds up: 7 names in 3 columns take 3 rows.
  legend.rows = static_cast<int>((names.size() + columns - 1) / columns);
  return legend;
}
