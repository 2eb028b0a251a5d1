/*
 * Collects a map's finite figures into an axis and splits that axis at its ticks into a few
 * levels.
 */
#include "charts/map_chart.h"

#include <algorithm>
#include <cmath>

ValueAxis mapValueAxis(const MapChart& map, int most, bool fitted) {
  std::vector<double> values;
  for (const std::optional<double>& v : map.values) {
    if (v && std::isfinite(*v)) values.push_back(*v);
  }
  return valueAxis(values, map.scale, map.valueIsChance, most, fitted);
}

int MapLevels::levelOf(double value) const {
  // Searches the inner bounds alone, so values beyond the ends fall in the first or last level.
  // With bounds 0, 10, 20 and 30, 10 is level 1 and 30 is level 2.
  const auto above = std::upper_bound(bounds.begin() + 1, bounds.end() - 1, value);
  return static_cast<int>(above - (bounds.begin() + 1));
}

MapLevels mapLevels(const MapChart& map, int most) {
  MapLevels levels;
  // Ticks on the ends add no level, so the search starts above `most` and lowers the request until
  // the levels fit.
  for (int ticks = most + 1;; --ticks) {
    levels.axis = mapValueAxis(map, std::max(ticks, 2), true);
    levels.bounds = {levels.axis.low};
    for (double t : levels.axis.ticks) {
      if (t > levels.bounds.back() && t < levels.axis.high) levels.bounds.push_back(t);
    }
    levels.bounds.push_back(levels.axis.high);
    if (levels.count() <= most || ticks <= 2) break;
  }
  return levels;
}
