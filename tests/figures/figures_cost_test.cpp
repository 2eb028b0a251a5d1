#include "figures/figures_cost.h"

#include <gtest/gtest.h>

#include "numerics/float_settings.h"

namespace {

const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
// A damage range of ten million against a huge enemy: under a second
// alone, not 8008 times.
const ::SetUp wide{Mode::weapon, {0, 0, 1, 1e7f, 0, 0, 0, 0, 0}};

TEST(FiguresCost, EachItemAndTheWholeAreWeighed) {
  establishFloatSettings();
  const FigureRequest kill{.enemyHp = 1000, .killAllowance = killAllowance(8 * 101)};
  {
    FiguresCost cost(1);
    for (int i = 0; i < 8 * 101; ++i) ASSERT_EQ(cost.add(sword, kill), std::nullopt);
    EXPECT_EQ(cost.refusal("points"), std::nullopt) << "eight set-ups over 101 values";
  }
  {
    FiguresCost cost(1);
    const FigureRequest huge{.enemyHp = 1e9, .killAllowance = killAllowance(8008)};
    for (int i = 0; i < 8; ++i) ASSERT_EQ(cost.add(wide, huge), std::nullopt);
    EXPECT_EQ(cost.refusal("set-ups"), std::nullopt) << "a compare of eight near the limit";
    for (int i = 8; i < 8008; ++i) ASSERT_EQ(cost.add(wide, huge), std::nullopt);
    EXPECT_EQ(cost.refusal("points"),
              "its 8008 points would take more than about a minute to work out altogether");
  }
  FiguresCost cost(1);
  const ::SetUp huge{Mode::weapon, {0, 0, 0, 1e30f, 0, 0, 0, 0, 0}};
  EXPECT_EQ(cost.add(huge, {}), figuresRefusal(huge, {})) << "an item alone as figuresRefusal";
  EXPECT_EQ(figuresWork(huge, {}), std::nullopt);
  EXPECT_GT(figuresWork(sword, kill).value_or(0), figuresWork(sword, {}).value_or(0));
}

// A minute is a minute on the processors there are: the same points that
// one processor would take minutes over are accepted on eight.
TEST(FiguresCost, TheWholeIsWeighedOnTheProcessorsThereAre) {
  const FigureRequest plain;
  FiguresCost one(1);
  FiguresCost eight(8);
  // Twice a minute's work on one processor.
  const double each = figuresWork(wide, plain).value_or(1);
  const int points = static_cast<int>(2 * commandWorkBudget() / each) + 1;
  for (int i = 0; i < points; ++i) {
    ASSERT_EQ(one.add(wide, plain), std::nullopt);
    ASSERT_EQ(eight.add(wide, plain), std::nullopt);
  }
  EXPECT_NE(one.refusal("points"), std::nullopt);
  EXPECT_EQ(eight.refusal("points"), std::nullopt);
  EXPECT_GE(usableProcessors(), 1u);
}

// Pricing is a handful of operations a point, whatever the rolls: 8008
// points of a million piercing values each are weighed, and refused, without
// analysing one hit (this once took minutes before the refusal).
TEST(FiguresCost, PricingAnalysesNoHit) {
  ::SetUp bow{Mode::bow, {0, 0, 9765.6f, 9773, 0, 0, 900, 80, 1e6f}};
  FiguresCost cost(1);
  for (int i = 0; i < 8008; ++i) {
    bow[SetUpField::pierce] = 1e6f + 1000.0f * static_cast<float>(i % 1001);
    ASSERT_EQ(cost.add(bow, {.enemyHp = 1000, .killAllowance = killAllowance(8008)}), std::nullopt);
  }
  EXPECT_NE(cost.refusal("points"), std::nullopt);
}

}  // namespace

namespace {

// Points that each hold many roll pairs are worked out fewer at a time, so
// that together they stay within about 40 MiB, however many processors.
TEST(FiguresCost, ThreadsWithinTheMemory) {
  const ::SetUp light = sword;
  ::SetUp heavy{Mode::bow, {0, 0, 100000, 100050, 0, 0, 20000, 0, 100000}};
  FiguresCost few(64);
  ASSERT_EQ(few.add(light, {}), std::nullopt);
  EXPECT_EQ(few.threads(), 1u) << "one item, one thread";
  FiguresCost many(64);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(many.add(light, {}), std::nullopt);
  EXPECT_EQ(many.threads(), 64u);
  FiguresCost heavyOnes(64);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(heavyOnes.add(heavy, {}), std::nullopt);
  const double each = figuresMemory(heavy, {}).value_or(0);
  EXPECT_GT(each, 1e6);
  EXPECT_LT(heavyOnes.threads(), 64u);
  EXPECT_LE(heavyOnes.threads() * each, 40.0 * 1024 * 1024);
}

}  // namespace
