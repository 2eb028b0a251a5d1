#include "charts/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "charts/line_chart.h"

namespace {

// A chance axis runs from none to certain, both ends ticked, whatever room
// it has.
TEST(RoundTicks, AChanceAxisHoldsBothEnds) {
  for (int most : {2, 3, 5, 6, 8, 11}) {
    SCOPED_TRACE(most);
    const Ticks ticks = roundTicks(0, 1, most);
    EXPECT_EQ(ticks.low, 0);
    EXPECT_EQ(ticks.high, 1);
    ASSERT_GE(ticks.values.size(), 2u);
    EXPECT_EQ(ticks.values.front(), 0);
    EXPECT_EQ(ticks.values.back(), 1);
    for (std::size_t i = 1; i < ticks.values.size(); ++i) {
      EXPECT_LT(ticks.values[i - 1], ticks.values[i]);
    }
  }
  const Ticks fifths = roundTicks(0, 1, 6);
  EXPECT_EQ(fifths.step, 0.2);
  EXPECT_EQ(fifths.values.size(), 6u);
}

// Bounds in either order, one value widened around it, and bounds that are
// not numbers (an overflow) give the axis of [0, 1].
TEST(RoundTicks, WhateverTheBounds) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double from, to;
    double low, high;
  };
  const Case cases[] = {
      {"rising", 0, 10, 0, 10},
      {"falling", 10, 0, 0, 10},
      {"one value at 0", 0, 0, -1, 1},
      {"one value elsewhere", 10, 10, 9, 11},
      {"no upper bound", 0, inf, 0, 1},
      {"no lower bound", -inf, 5, 0, 1},
      {"not a number", std::nan(""), 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ticks ticks = roundTicks(c.from, c.to, 6);
    EXPECT_EQ(ticks.low, c.low);
    EXPECT_EQ(ticks.high, c.high);
  }
}

TEST(TickLabel, JustTheDecimalsTheStepNeeds) {
  struct Case {
    double value, step;
    bool asPercent;
    const char* label;
  };
  const Case cases[] = {
      {2.5, 0.5, false, "2.5"},
      {100, 20, false, "100"},
      {-0.02, 0.01, false, "-0.02"},
      {0.2, 0.2, true, "20%"},
      {1, 0.2, true, "100%"},
      {0, 0.2, true, "0%"},
      {0.25, 0.05, true, "25%"},
      {0.025, 0.005, true, "2.5%"},
      // As many decimals as the step has, up to twelve.
      {1.0 / 3, 1.0 / 3, false, "0.333333333333"},
      // What is left of 0 by the step's rounding is 0, never "-0.0".
      {-1e-17, 0.1, false, "0.0"},
      {3e-17, 0.1, true, "0%"},
      // From 10^15 on, three digits and an exponent.
      {1e15, 1e14, false, "1e+15"},
      {9e14, 1e14, false, "900000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tickLabel(c.value, c.step, c.asPercent), c.label) << c.value << " by " << c.step;
  }
}

// A missing point, or one that is not finite (an overflow), leaves the axis
// to the points that are there.
TEST(ValueTicks, OnlyFinitePointsScaleTheAxis) {
  const double inf = std::numeric_limits<double>::infinity();
  LineChart chart;
  chart.xs = {1, 2, 3, 4, 5, 6};
  chart.series = {{"a", {std::nullopt, 5.0, inf, 10.0, std::nullopt, -inf}},
                  {"b", {std::nan(""), 7.0, std::nullopt, 6.0, 8.0, 9.0}}};
  const Ticks ticks = valueTicks(chart, 8);
  const Ticks expected = roundTicks(5, 10, 8);
  EXPECT_EQ(ticks.low, expected.low);
  EXPECT_EQ(ticks.high, expected.high);
  EXPECT_EQ(ticks.values, expected.values);

  LineChart empty;
  empty.xs = {1, 2};
  empty.series = {{"a", {std::nullopt, inf}}};
  EXPECT_EQ(valueTicks(empty, 8).values, roundTicks(0, 1, 8).values);
}

}  // namespace
