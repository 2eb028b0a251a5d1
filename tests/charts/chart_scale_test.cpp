#include "charts/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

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
