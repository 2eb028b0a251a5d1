/*
 * Gives those who draw a line chart their shared geometry: one y axis over the values of all
 * series, and the height at which a crossing is marked. That height is taken from the lines as
 * drawn, so the mark sits on them even where a log axis bends the true curve.
 */
#include "charts/line_chart.h"

#include <cmath>

ValueAxis chartYAxis(const LineChart& chart, int most, bool fitted) {
  std::vector<double> values;
  for (const ChartSeries& series : chart.series) {
    for (const std::optional<double>& y : series.ys) {
      if (y && std::isfinite(*y)) values.push_back(*y);
    }
  }
  return valueAxis(values, chart.yScale, chart.yIsChance, most, fitted);
}

namespace {

// Where series s is drawn at x along the axis, between its points on either
// side.
std::optional<double> positionAt(const LineChart& chart, std::size_t s, double x,
                                 const ValueAxis& axis) {
  if (s >= chart.series.size()) return std::nullopt;
  const std::vector<std::optional<double>>& ys = chart.series[s].ys;
  const std::size_t n = std::min(ys.size(), chart.xs.size());
  const auto drawn = [&](std::size_t i) {
    return ys[i] && std::isfinite(*ys[i]) && axis.holds(*ys[i]);
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // `xs` must rise. An x on a shared point belongs to both neighbouring stretches, so if the
    // left one has a gap the right one can still serve.
    if (chart.xs[i + 1] < x || !drawn(i) || !drawn(i + 1)) continue;
    if (chart.xs[i] > x) break;
    const double span = chart.xs[i + 1] - chart.xs[i];
    const double t = span > 0 ? (x - chart.xs[i]) / span : 0;
    const double p0 = axis.position(*ys[i]);
    // Interpolates positions, not values. On a log axis from 1 to 100, halfway between points at 1
    // and 100 is position 0.5, which stands for 10 and not 50.5.
    return p0 + t * (axis.position(*ys[i + 1]) - p0);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> crossingPosition(const LineChart& chart, const ChartCrossing& crossing,
                                       const ValueAxis& axis) {
  if (!std::isfinite(crossing.y) || !axis.holds(crossing.y)) return std::nullopt;
  const std::optional<double> a = positionAt(chart, crossing.first, crossing.x, axis);
  const std::optional<double> b = positionAt(chart, crossing.second, crossing.x, axis);
  if (a && b) return (*a + *b) / 2;
  // Where either line has a gap at this x, the crossing's own value gives the height.
  return axis.position(crossing.y);
}

bool hasNever(const LineChart& chart) {
  if (!chart.missingIsNever) return false;
  for (const ChartSeries& series : chart.series) {
    // Only an absent value counts as "never", not one that is present but not finite, and values
    // beyond the end of `xs` are ignored.
    for (std::size_t i = 0; i < series.ys.size() && i < chart.xs.size(); ++i) {
      if (!series.ys[i]) return true;
    }
  }
  return false;
}
