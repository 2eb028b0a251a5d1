// Axes of values: round tick values and their labels, and the choice between
// a linear and a logarithmic scale, for a chart's axes and a map's colour
// scale alike.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Ticks {
  double low = 0;  // the axis runs from low to high, both ticks
  double high = 1;
  double step = 1;  // 1, 2 or 5 times a power of ten
  std::vector<double> values;
};

// Ticks at multiples of a round step covering [from, to] with at most about
// `most` ticks; an empty or single-valued range is widened around its value.
// Non-finite bounds give the ticks of [0, 1].
Ticks roundTicks(double from, double to, int most);

// A tick's label with just the decimals the step needs: "2.5", "100",
// "-0.02"; as a percentage for chances ("25%", "2.5%").
std::string tickLabel(double value, double step, bool asPercent);

// How the values of a figure are laid out: `automatic` takes a log scale
// where the values span widely (prefersLogScale), else a linear one.
enum class ScaleChoice : std::uint8_t { automatic, linear, log };

// "auto", "linear", "log"; nullopt for any other name.
std::optional<ScaleChoice> scaleChoiceNamed(std::string_view name);

// Whether `automatic` takes a log scale: every finite value is above 0 and
// the largest more than 20 times the smallest, as with hits to kill from 19
// to a million. Chances keep their linear scale of percentages.
bool prefersLogScale(std::span<const double> values, bool chance);

// An axis of values: where a value lies along it and its round ticks.
struct ValueAxis {
  bool log = false;
  double low = 0;  // the ends of the axis (above 0 on a log scale)
  double high = 1;
  std::vector<double> ticks;  // rising, within [low, high]
  double step = 1;            // between the ticks of a linear scale
  bool percent = false;       // labelled as percentages

  // 0 at low, 1 at high, beyond for values outside. A log scale cannot hold
  // a value of 0 or below (holds).
  double position(double value) const;
  bool holds(double value) const { return !log || value > 0; }
  std::string label(double value) const;
};

// The axis of `values` (the finite ones; [0, 1] when there are none) with at
// most about `most` ticks: linear at 1, 2 or 5 times a power of ten apart;
// log at 1, 2 and 5 of each decade, else at each decade, else at every few
// decades (and at linear steps within a range of less than a decade).
// `fitted`: the axis runs from the lowest value to the highest, ticks
// within (a terminal's few rows); else from a tick at or below the lowest to
// one at or above the highest (on a log scale the nearest 1, 2 or 5 of a
// decade, a tick or not). A log scale asked for values that are all 0
// or below is linear.
ValueAxis valueAxis(std::span<const double> values, ScaleChoice choice, bool chance, int most,
                    bool fitted);
