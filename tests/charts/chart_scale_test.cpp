#include "charts/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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

// A value that is not finite (an overflow) leaves the axis to the values
// that are.
TEST(ChartScale, OnlyFiniteValuesScaleTheAxis) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> some = {5, inf, 10, std::nan(""), -inf, 7};
  const std::vector<double> finite = {5, 10, 7};
  for (const bool fitted : {false, true}) {
    SCOPED_TRACE(fitted);
    const ValueAxis axis = valueAxis(some, ScaleChoice::linear, false, 8, fitted);
    const ValueAxis expected = valueAxis(finite, ScaleChoice::linear, false, 8, fitted);
    EXPECT_EQ(axis.low, expected.low);
    EXPECT_EQ(axis.high, expected.high);
    EXPECT_EQ(axis.ticks, expected.ticks);
  }
  const std::vector<double> none = {inf, std::nan("")};
  const ValueAxis empty = valueAxis(none, ScaleChoice::automatic, false, 8, false);
  EXPECT_EQ(empty.low, 0);
  EXPECT_EQ(empty.high, 1);
  EXPECT_EQ(empty.ticks, roundTicks(0, 1, 8).values);
}

std::vector<std::string> labelsOf(const ValueAxis& axis) {
  std::vector<std::string> labels;
  for (double v : axis.ticks) labels.push_back(axis.label(v));
  return labels;
}

TEST(ChartScale, LogWhereTheValuesSpanMoreThanTwentyTimes) {
  struct Case {
    std::vector<double> values;
    bool chance;
    bool log;
    const char* why;
  };
  const Case cases[] = {
      {{19, 600, 1e6}, false, true, "hits to kill from 19 to a million"},
      {{10, 199}, false, false, "19.9 times"},
      {{10, 201}, false, true, "20.1 times"},
      {{0, 5, 27.78}, false, false, "a 0 has no place on a log scale"},
      {{0.001, 0.9}, true, false, "chances keep their percentages"},
      {{3, NAN, INFINITY, 300}, false, true, "only finite values count"},
      {{}, false, false, "nothing to span"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(prefersLogScale(c.values, c.chance), c.log);
    EXPECT_EQ(valueAxis(c.values, ScaleChoice::automatic, c.chance, 8, false).log, c.log);
  }
  // Asked for: linear stays linear, log is log unless nothing is above 0.
  const std::vector<double> wide = {19, 1e6};
  EXPECT_FALSE(valueAxis(wide, ScaleChoice::linear, false, 8, false).log);
  EXPECT_TRUE(valueAxis(std::vector<double>{5, 10}, ScaleChoice::log, false, 8, false).log);
  EXPECT_FALSE(valueAxis(std::vector<double>{0, 0}, ScaleChoice::log, false, 8, false).log);
}

TEST(ChartScale, RoundTicksOfEachKind) {
  struct Case {
    std::vector<double> values;
    bool fitted;
    double low, high;
    std::vector<std::string> labels;
    ScaleChoice choice = ScaleChoice::log;
  };
  constexpr ScaleChoice linear = ScaleChoice::linear;
  const Case cases[] = {
      // Linear, fitted: the data's own ends, ticks within.
      {{0, 20.5}, true, 0, 20.5, {"0", "5", "10", "15", "20"}, linear},
      {{0.16, 27.78}, true, 0.16, 27.78, {"5", "10", "15", "20", "25"}, linear},
      // Linear, covering: ends on ticks.
      {{0, 20.5}, false, 0, 25, {"0", "5", "10", "15", "20", "25"}, linear},
      // Log: 1, 2, 5 where few decades, else each decade.
      {{20, 600}, true, 20, 600, {"20", "50", "100", "200", "500"}},
      {{19, 1e6}, true, 19, 1e6, {"100", "1000", "10000", "100000", "1000000"}},
      {{19, 1e6}, false, 10, 1e6, {"10", "100", "1000", "10000", "100000", "1000000"}},
      {{19, 101228}, false, 10, 200000, {"10", "100", "1000", "10000", "100000"}},
      {{0.004, 0.9}, true, 0.004, 0.9, {"0.005", "0.01", "0.02", "0.05", "0.1", "0.2", "0.5"}},
      // Less than a decade: linear steps on the log scale.
      {{25, 45}, true, 25, 45, {"25", "30", "35", "40", "45"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values.front() << ".." << c.values.back()
                                    << (c.fitted ? " fitted" : " covering"));
    const ValueAxis axis = valueAxis(c.values, c.choice, false, 8, c.fitted);
    EXPECT_DOUBLE_EQ(axis.low, c.low);
    EXPECT_DOUBLE_EQ(axis.high, c.high);
    EXPECT_EQ(labelsOf(axis), c.labels);
  }
  const ValueAxis narrow = valueAxis(std::vector<double>{25, 45}, ScaleChoice::log, false, 8, true);
  EXPECT_TRUE(narrow.log);
  // Positions along a log axis: a decade a third of 1..1000.
  const ValueAxis decades =
      valueAxis(std::vector<double>{1, 1000}, ScaleChoice::log, false, 8, true);
  EXPECT_NEAR(decades.position(10), 1.0 / 3, 1e-12);
  EXPECT_NEAR(decades.position(100), 2.0 / 3, 1e-12);
  EXPECT_FALSE(decades.holds(0));
}

TEST(ChartScale, PercentagesAndNames) {
  const ValueAxis chances =
      valueAxis(std::vector<double>{0, 0.5}, ScaleChoice::automatic, true, 6, false);
  EXPECT_EQ(labelsOf(chances), (std::vector<std::string>{"0%", "10%", "20%", "30%", "40%", "50%"}));
  EXPECT_EQ(scaleChoiceNamed("auto"), ScaleChoice::automatic);
  EXPECT_EQ(scaleChoiceNamed("linear"), ScaleChoice::linear);
  EXPECT_EQ(scaleChoiceNamed("log"), ScaleChoice::log);
  EXPECT_EQ(scaleChoiceNamed("Log"), std::nullopt);
  EXPECT_EQ(scaleChoiceNamed(""), std::nullopt);
}

}  // namespace
