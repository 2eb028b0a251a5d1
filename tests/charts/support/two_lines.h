// The charts both drawers are tested on.
#pragma once

#include <cmath>
#include <string>

#include "charts/line_chart.h"

// Two straight lines whose every point is known: the first falls from 40 to
// 10, the second rises from 10 to 20, over x = 0 .. 50. They cross at
// x = 37.5, y = 17.5.
inline LineChart twoLines(const std::string& falling = "sword", const std::string& rising = "bow") {
  LineChart chart;
  chart.title = "expected damage by ac";
  chart.xLabel = "ac";
  chart.yLabel = "expected damage";
  ChartSeries down{falling, {}};
  ChartSeries up{rising, {}};
  for (int i = 0; i <= 50; ++i) {
    chart.xs.push_back(i);
    down.ys.push_back(40.0 - 0.6 * i);
    up.ys.push_back(10.0 + 0.2 * i);
  }
  chart.series = {down, up};
  return chart;
}

// Hits to kill as they grow with the enemy's armour: 20 * 10^(x / 10) for
// x = 0 .. 40, from 20 to 200,000 (a span no linear axis shows), and a
// second set-up that never kills from x = 30 on.
inline LineChart wideSpan() {
  LineChart chart;
  chart.title = "expected hits to kill by ac";
  chart.xLabel = "ac";
  chart.yLabel = "expected hits to kill";
  chart.missingIsNever = true;
  ChartSeries grows{"sword", {}};
  ChartSeries stops{"bow", {}};
  for (int i = 0; i <= 40; ++i) {
    chart.xs.push_back(i);
    grows.ys.push_back(20 * std::pow(10.0, i / 10.0));
    stops.ys.push_back(i < 30 ? std::optional<double>(30 + i) : std::nullopt);
  }
  chart.series = {grows, stops};
  return chart;
}
