/*
 * Turns a set of numbers into an axis. valueAxis finds the range of the finite values, settles on
 * a linear or logarithmic scale and passes the range to linearAxis or logAxis, which choose the
 * ticks. logAxis itself falls back on linearAxis where the range is too short for decade ticks.
 * The finished ValueAxis then places values between its ends and labels them with the decimals its
 * step calls for. Small tolerances keep rounding errors from gaining or losing a tick.
 */
#include "charts/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The round steps 1, 2, 5 times a power of ten, from the first at or above
// `rough`.
double roundStepFrom(double rough) {
  // `rough` must be above 0 for the logarithm. For 0.3 the power is 0.1, so 0.1 and 0.2 are too
  // small and 0.5 is returned.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (power * factor >= rough * (1 - 1e-12)) return power * factor;
  }
  return power * 10;
}

// The limits 1.5 and 3.5 lie between the factors 1, 2 and 5, so an inexact quotient still finds
// its own: 0.2 goes to 0.5, and 5 to 10.
double nextRoundStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = step / power;
  if (factor < 1.5) return power * 2;
  if (factor < 3.5) return power * 5;
  return power * 10;
}

double noNegativeZero(double v) { return v == 0 ? 0.0 : v; }

// Multiples of `step` within [low, high].
std::vector<double> multiplesWithin(double low, double high, double step) {
  std::vector<double> values;
  // The tolerance keeps an end that is itself a multiple: 0.3 / 0.1 comes out just under 3 in
  // floating point, and a bare floor would drop the tick at 0.3.
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  for (double k = first; k <= last + 0.5; k += 1) values.push_back(noNegativeZero(k * step));
  return values;
}

// The span of the values, widened where it is empty as roundTicks widens it.
void widen(double& low, double& high) {
  if (low != high) return;
  // Without a span the step would be 0 and position would divide by 0. A lone 50 becomes 45 to 55,
  // a lone 0 becomes -1 to 1.
  const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
  low -= pad;
  high += pad;
}

ValueAxis linearAxis(double low, double high, int most, bool fitted) {
  widen(low, high);
  ValueAxis axis;
  if (!fitted) {
    const Ticks ticks = roundTicks(low, high, most);
    axis.low = ticks.low;
    axis.high = ticks.high;
    axis.step = ticks.step;
    axis.ticks = ticks.values;
    return axis;
  }
  axis.low = low;
  axis.high = high;
  // The finest round step with no more than `most` ticks within the data.
  double step = roundStepFrom((high - low) / (2 * std::max(most, 2)));
  // From 0 to 97 with `most` 5, the first step is 10 (from 9.7) and gives ten ticks; the next, 20,
  // gives 0, 20, 40, 60 and 80 and is kept.
  while (static_cast<int>(multiplesWithin(low, high, step).size()) > std::max(most, 2)) {
    step = nextRoundStep(step);
  }
  axis.step = step;
  axis.ticks = multiplesWithin(low, high, step);
  return axis;
}

// Ticks of a log axis: the mantissas of each decade, every `stride`-th
// decade, within [low, high] (fitted) or the ones that cover it.
std::vector<double> logTicks(double low, double high, std::span<const double> mantissas, int stride,
                             bool fitted) {
  std::vector<double> all;
  const int first = static_cast<int>(std::floor(std::log10(low) + 1e-9)) - 1;
  const int last = static_cast<int>(std::ceil(std::log10(high) - 1e-9)) + 1;
  // Starts at a multiple of `stride`, so the ticks stay on the same decades whatever the range.
  // The remainder is made non-negative first because % keeps the sign: -4 with stride 3 starts at
  // -6.
  for (int decade = first - (((first % stride) + stride) % stride); decade <= last;
       decade += stride) {
    for (double m : mantissas) all.push_back(m * std::pow(10.0, decade));
  }
  std::vector<double> ticks;
  const auto inside = [&](double v) { return v >= low * (1 - 1e-9) && v <= high * (1 + 1e-9); };
  for (std::size_t i = 0; i < all.size(); ++i) {
    // For 3 to 70 with mantissas 1, 2 and 5, fitted ticks are 5, 10, 20 and 50; otherwise 2 and
    // 100 join them. A tick that falls on an end already covers that side, so none is added beyond
    // it.
    if (inside(all[i])) {
      ticks.push_back(all[i]);
    } else if (!fitted && all[i] < low && i + 1 < all.size() && all[i + 1] > low * (1 + 1e-9)) {
      ticks.push_back(all[i]);  // the last one below
    } else if (!fitted && all[i] > high && (ticks.empty() || ticks.back() < high * (1 - 1e-9))) {
      ticks.push_back(all[i]);  // the first one above
    }
  }
  return ticks;
}

ValueAxis logAxis(double low, double high, int most, bool fitted) {
  ValueAxis axis;
  axis.log = true;
  if (low == high) {
    low /= 2;
    high *= 2;
  }
  const double oneTwoFive[] = {1, 2, 5};
  const double one[] = {1};
  std::vector<double> ticks = logTicks(low, high, oneTwoFive, 1, fitted);
  // Thins the ticks until they fit. From 1 to a million with `most` 5, the mantissas 1, 2, 5 give
  // 19 ticks and whole decades 7, so every second decade is used, with 4.
  for (int stride = 1; static_cast<int>(ticks.size()) > std::max(most, 2); ++stride) {
    ticks = logTicks(low, high, one, stride, fitted);
  }
  if (ticks.size() < 2) {
    // Less than a decade: round linear steps, placed on the log scale.
    const ValueAxis linear = linearAxis(low, high, most, fitted);
    ticks.clear();
    axis.step = linear.step;
    for (double v : linear.ticks) {
      // Rounding outward can put a linear tick at 0 or below, which has no place on a log scale.
      if (v > 0) ticks.push_back(v);
    }
    if (!fitted && !ticks.empty()) {
      low = std::min(low, ticks.front());
      high = std::max(high, ticks.back());
    }
  }
  if (!fitted) {
    // The ends at the nearest 1, 2 or 5 of a decade outside the values: a
    // whole decade more would leave most of it empty.
    const std::vector<double> ends = logTicks(low, high, oneTwoFive, 1, false);
    low = std::min(low, ends.front());
    high = std::max(high, ends.back());
    // The ticks may start a whole decade out while the ends do not. For 3 to 700 with `most` 4 the
    // ticks are 1, 10, 100 and 1000, but the axis starts at 2, so the 1 goes.
    std::erase_if(ticks, [&](double v) { return v < low * (1 - 1e-9) || v > high * (1 + 1e-9); });
  }
  axis.ticks = ticks;
  axis.low = low;
  axis.high = high;
  return axis;
}

}  // namespace

Ticks roundTicks(double from, double to, int most) {
  if (!std::isfinite(from) || !std::isfinite(to)) from = 0, to = 1;
  if (from > to) std::swap(from, to);
  widen(from, to);
  // At least 2, since the step is the span over `most` - 1. Rounding both ends outward can add one
  // tick: 15 to 95 with `most` 5 has step 20 and six ticks, 0 to 100.
  most = std::max(most, 2);
  const double step = roundStepFrom((to - from) / (most - 1));
  Ticks ticks;
  ticks.step = step;
  const double first = std::floor(from / step + 1e-9);
  const double last = std::ceil(to / step - 1e-9);
  ticks.low = first * step;
  ticks.high = last * step;
  for (double k = first; k <= last + 0.5; k += 1) ticks.values.push_back(noNegativeZero(k * step));
  return ticks;
}

std::string tickLabel(double value, double step, bool asPercent) {
  if (asPercent) {
    value *= 100;
    step *= 100;
  }
  int decimals = 0;
  // Adds decimals until the step is a whole number at that precision: a step of 0.025 as a
  // percentage is 2.5 and needs one. The cap of 12 ends the search for a step that never gets
  // there.
  while (decimals < 12 && std::fabs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6) {
    ++decimals;
  }
  // What rounding leaves of a tick at 0 would otherwise print with a minus sign.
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

std::optional<ScaleChoice> scaleChoiceNamed(std::string_view name) {
  if (name == "auto") return ScaleChoice::automatic;
  if (name == "linear") return ScaleChoice::linear;
  if (name == "log") return ScaleChoice::log;
  return std::nullopt;
}

bool prefersLogScale(std::span<const double> values, bool chance) {
  if (chance) return false;
  double low = INFINITY;
  double high = -INFINITY;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    if (v <= 0) return false;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // With no finite value `low` stays above `high` and the answer is false. The limit itself stays
  // linear: 19 to 380 is linear, 19 to 381 is log.
  return low <= high && high > 20 * low;
}

double ValueAxis::position(double value) const {
  if (log) {
    if (value <= 0) return -INFINITY;
    return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
  }
  return (value - low) / (high - low);
}

std::string ValueAxis::label(double value) const {
  if (!log) return tickLabel(value, step, percent);
  // A log tick needs the decimals of its own magnitude: 0.02, 500.
  const double magnitude = std::pow(10.0, std::floor(std::log10(value) + 1e-9));
  // Takes the finer of the value's magnitude and the axis step, so that linear steps placed on a
  // log scale keep their decimals: 12.5 with step 0.5 is labelled to one decimal, not as a whole
  // number.
  return tickLabel(value, std::min(magnitude, step > 0 && step < magnitude ? step : magnitude),
                   percent);
}

ValueAxis valueAxis(std::span<const double> values, ScaleChoice choice, bool chance, int most,
                    bool fitted) {
  double low = INFINITY;
  double high = -INFINITY;
  double lowPositive = INFINITY;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
    if (v > 0) lowPositive = std::min(lowPositive, v);
  }
  if (low > high) low = 0, high = 1;
  // An explicit log choice needs just one positive value: 0, 5 and 80 give an axis from 5 to 80
  // that does not hold the 0. With no positive value `lowPositive` stays infinite and the scale is
  // linear.
  const bool log = choice == ScaleChoice::log
                       ? lowPositive <= high
                       : choice == ScaleChoice::automatic && prefersLogScale(values, chance);
  ValueAxis axis =
      log ? logAxis(lowPositive, high, most, fitted) : linearAxis(low, high, most, fitted);
  axis.percent = chance;
  return axis;
}
