// The chart both drawers are tested on.
#pragma once

#include <string>

#include "charts/line_chart.h"

// Two straight lines whose every point is known: the first falls from 40 to
// 10, the second rises from 10 to 20, over x = 0 .. 50.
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
