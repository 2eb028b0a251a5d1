// Maps whose every cell is known, for both drawers' tests.
#pragma once

#include <string>
#include <vector>

#include "charts/map_chart.h"

// 5 columns (x = 0, 10, ..., 40) by 3 rows (y = 0, 5, 10): sword best in
// the left two columns, axe in the right two, none ahead in the middle
// column; the top row all the bow's.
inline MapChart threeSetUps() {
  MapChart map;
  map.kind = MapKind::best;
  map.xLabel = "str";
  map.yLabel = "ac";
  map.xs = {0, 10, 20, 30, 40};
  map.ys = {0, 5, 10};
  map.names = {"sword", "axe", "bow"};
  map.best = {0, 0, noneAhead, 1, 1,  //
              0, 0, noneAhead, 1, 1,  //
              2, 2, 2,         2, 2};
  return map;
}

// The figure x + 10 y over x = 0 .. 40, y = 0 .. 20 (steps of 10): from 0
// to 240, one cell (x = 40, y = 20) never.
inline MapChart risingValues() {
  MapChart map;
  map.kind = MapKind::values;
  map.xLabel = "str";
  map.yLabel = "ac";
  map.valueLabel = "expected hits to kill";
  map.scale = ScaleChoice::linear;
  map.missingIsNever = true;
  map.xs = {0, 10, 20, 30, 40};
  map.ys = {0, 10, 20};
  for (double y : map.ys) {
    for (double x : map.xs) map.values.push_back(x + 10 * y);
  }
  map.values.back().reset();
  return map;
}
