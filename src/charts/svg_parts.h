// The pieces every SVG picture of the charts is made of (svg_chart.cpp,
// svg_map.cpp): numbers, the header with title and subtitle, text, the
// series' marks and strokes, and the legend in columns.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "charts/palette.h"

// A coordinate with at most two decimals: "12.5", "0".
std::string svgNumber(double v);

// The XML declaration, the <svg> element `width` x `height`, the picture's
// <title>, a white ground, the title in bold at the top and, unless empty,
// the subtitle under it (cut to the width). Outside text escaped.
std::string svgHeader(const std::string& title, const std::string& subtitle, double width,
                      double height);
// Where the part below the header begins.
double svgHeaderBottom(const std::string& subtitle);

// <text> at (x, y) holding `xml` (already escaped), with more attributes.
std::string svgText(double x, double y, const std::string& xml, const std::string& attributes = "");

// Attributes that give text inside a plot a halo of the paper's colour, so
// that it stays readable where it crosses a line.
inline constexpr const char* svgHalo =
    "stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"";

// The point mark of a series' look centred at (x, y), and its line's stroke
// attributes.
std::string svgMark(const SeriesLook& look, double x, double y);
std::string svgStroke(const SeriesLook& look);

// A legend of `names` in columns across [left, right] from `top` down, rows
// `svgLegendRow` apart: each entry the picture of sample(i, x, y) in a box
// `sampleWidth` wide at its left, then its name, cut so that it stays in
// its column. As many columns as the widest name needs room for, at most
// three.
inline constexpr double svgLegendRow = 24;
struct SvgLegend {
  std::string svg;
  int rows = 0;
};
SvgLegend svgLegend(const std::vector<std::string>& names, double left, double right, double top,
                    double sampleWidth,
                    const std::function<std::string(std::size_t, double, double)>& sample);
