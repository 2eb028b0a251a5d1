// Charts as SVG pictures that a browser or any SVG renderer shows as they
// are: plain elements only, no script, no style sheet, no external
// reference, every text from outside escaped and left as selectable text,
// and cut (with the text kit's cut mark) where it would leave its room.
#pragma once

#include <string>
#include <vector>

#include "charts/line_chart.h"
#include "charts/palette.h"

// Where the plot of a line chart lies, in pixels from the top left: its
// y axis is chartYAxis(chart, 8, false), from `bottom` up to `top`; x runs
// over the chart's values from `left` to `right`. Below a subtitle, and
// below the row "never" where the chart has one; the right margin holds the
// lines' end labels.
struct PlotArea {
  double left, right, top, bottom;
};
PlotArea svgPlotArea(const LineChart& chart);

// A line chart 800 pixels wide: the title and the subtitle; the plot with
// gridlines at round ticks and their labels (log where the axis is); the
// axes' names; one line per series with marks at its points (at most about
// 40 per series), its name at its end where there is room; a row "never"
// with the series' marks above the plot (LineChart::missingIsNever); a dot
// at each crossing with its short label where that does not run into
// another; and the legend below, each name cut to its column.
std::string lineChartSvg(const LineChart& chart);

// The damage of one hit of several set-ups, overlaid: the chance of each
// bin as a step line in the series' look, the expected value as a vertical
// dashed line with its value written at the top (labels in rows, so that
// none runs into another); the chance of 0 damage, which would flatten
// the rest, as bars of their own beside the plot on their own scale.
struct DistributionSeries {
  std::string name;
  // [i]: of damage in [edges[i], edges[i + 1]), 0 itself left out.
  std::vector<double> chances;
  double expected = 0;
  double zeroChance = 0;  // of damage 0
};
struct DistributionChart {
  std::string title;
  std::vector<double> edges;  // shared by every series, rising
  std::vector<DistributionSeries> series;
};
std::string distributionSvg(const DistributionChart& chart);

// Where the distribution and the bars of the chance of 0 lie.
struct DistributionAreas {
  PlotArea zero;
  PlotArea plot;
};
DistributionAreas distributionAreas(const DistributionChart& chart);
