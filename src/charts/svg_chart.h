// Charts as SVG pictures that a browser or any SVG renderer shows as they
// are: plain elements only, no script, no style sheet, no external
// reference, every text from outside escaped and left as selectable text.
#pragma once

#include <string>
#include <vector>

#include "charts/line_chart.h"

// The colour, dash and mark of series number i (0-based): the Okabe-Ito
// colours, which stay apart for the common kinds of colour blindness, each
// with its own dash pattern and point mark so that a grey print still tells
// them apart.
struct SeriesLook {
  const char* colour;  // "#0072B2"
  const char* dash;    // stroke-dasharray, "" for a solid line
  const char* mark;    // "circle", "square", "triangle", "diamond", ...
};
SeriesLook seriesLook(int i);

// Where the plot lies in both pictures, in pixels from the top left: the
// axes run over the round ticks (roundTicks) of the data's range, x with
// about 11 ticks, y with about 8 (from 0 for a distribution).
struct PlotArea {
  double left, right, top, bottom;
};
PlotArea svgPlotArea();

// A line chart 800 pixels wide: the title, the plot with gridlines at round
// ticks and their labels, the axes' names, one line per series with marks
// at its points (at most about 40 per series), and the legend below.
std::string lineChartSvg(const LineChart& chart);

// The damage of one hit of several set-ups, overlaid: the chance of each
// bin as a step line in the series' look, the expected value as a vertical
// dashed line with its value written at the top.
struct DistributionSeries {
  std::string name;
  std::vector<double> chances;  // [i]: of damage in [edges[i], edges[i + 1])
  double expected = 0;
};
struct DistributionChart {
  std::string title;
  std::vector<double> edges;  // shared by every series, rising
  std::vector<DistributionSeries> series;
};
std::string distributionSvg(const DistributionChart& chart);
