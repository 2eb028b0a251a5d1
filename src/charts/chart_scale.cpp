#include "charts/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

Ticks roundTicks(double from, double to, int most) {
  if (!std::isfinite(from) || !std::isfinite(to)) from = 0, to = 1;
  if (from > to) std::swap(from, to);
  if (from == to) {
    const double pad = from == 0 ? 1 : std::fabs(from) * 0.1;
    from -= pad;
    to += pad;
  }
  most = std::max(most, 2);
  const double rough = (to - from) / (most - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (power * factor >= rough) {
      step = power * factor;
      break;
    }
  }
  Ticks ticks;
  ticks.step = step;
  const double first = std::floor(from / step + 1e-9);
  const double last = std::ceil(to / step - 1e-9);
  ticks.low = first * step;
  ticks.high = last * step;
  for (double k = first; k <= last + 0.5; k += 1) {
    const double v = k * step;
    ticks.values.push_back(v == 0 ? 0.0 : v);  // no -0
  }
  return ticks;
}

std::string tickLabel(double value, double step, bool asPercent) {
  if (asPercent) {
    value *= 100;
    step *= 100;
  }
  int decimals = 0;
  while (decimals < 12 && std::fabs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6) {
    ++decimals;
  }
  if (std::fabs(value) < step * 1e-9) value = 0;
  char buffer[64];
  if (std::fabs(value) >= 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  }
  std::string text = buffer;
  if (asPercent) text += '%';
  return text;
}
