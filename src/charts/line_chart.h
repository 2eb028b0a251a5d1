// What a line chart shows, whoever draws it: the terminal canvas or the SVG
// writer. One line per series over shared x values; a series may have no
// value at some x (the line breaks there).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_scale.h"
#include "charts/palette.h"

struct ChartSeries {
  std::string name;
  std::vector<std::optional<double>> ys;  // [i]: at LineChart::xs[i]
};

// Where two lines cross: marked on the chart, with a short label in a
// picture.
struct ChartCrossing {
  std::size_t first = 0;  // the two series
  std::size_t second = 0;
  double x = 0;
  double y = 0;       // the value there
  std::string label;  // "str=60"
};

struct LineChart {
  std::string title;       // "expected damage by ac"
  std::string subtitle;    // what every line shares: "enemy ac=30, 500 hit points; ..."
  std::string xLabel;      // "ac"
  std::string yLabel;      // "expected damage"
  bool yIsChance = false;  // y in 0..1, labelled as percentages
  ScaleChoice yScale = ScaleChoice::automatic;
  // A series without a value at some x has "never" there (hits to kill
  // where no hit does damage): marked in a row of its own above the plot,
  // instead of a gap in the line.
  bool missingIsNever = false;
  std::vector<double> xs;  // rising
  std::vector<ChartSeries> series;
  std::vector<ChartCrossing> crossings;
};

// At most this many series are told apart by colour, mark and dash.
inline constexpr int chartSeriesLimit = paletteSeries;

// The y axis of the chart as both drawers lay it out (chart_scale.h,
// valueAxis over every finite value of every series): `fitted` for a
// terminal's rows.
ValueAxis chartYAxis(const LineChart& chart, int most, bool fitted);

// Where the crossing lies along `axis` (0 at its low end, 1 at its high):
// where the two series' lines as drawn on it (straight between their
// points) are at the crossing's x; nullopt where the axis cannot hold the
// crossing's value.
std::optional<double> crossingPosition(const LineChart& chart, const ChartCrossing& crossing,
                                       const ValueAxis& axis);

// Whether some series has "never" at some x (missingIsNever).
bool hasNever(const LineChart& chart);
