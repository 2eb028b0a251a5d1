// What a line chart shows, whoever draws it: the terminal canvas or the SVG
// writer. One line per series over shared x values; a series may have no
// value at some x (the line breaks there).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ChartSeries {
  std::string name;
  std::vector<std::optional<double>> ys;  // [i]: at LineChart::xs[i]
};

struct LineChart {
  std::string title;       // "expected damage by ac"
  std::string xLabel;      // "ac"
  std::string yLabel;      // "expected damage"
  bool yIsChance = false;  // y in 0..1, labelled as percentages
  std::vector<double> xs;  // rising
  std::vector<ChartSeries> series;
};

// At most this many series are told apart by colour, mark and dash.
inline constexpr int chartSeriesLimit = 8;
