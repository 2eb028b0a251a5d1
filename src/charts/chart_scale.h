// Round tick values for an axis and their labels.
#pragma once

#include <string>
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
