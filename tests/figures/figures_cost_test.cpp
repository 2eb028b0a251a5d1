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
    FiguresCost cost;
    for (int i = 0; i < 8 * 101; ++i) ASSERT_EQ(cost.add(sword, kill), std::nullopt);
    EXPECT_EQ(cost.refusal("points"), std::nullopt) << "eight set-ups over 101 values";
  }
  {
    FiguresCost cost;
    const FigureRequest huge{.enemyHp = 1e9};
    for (int i = 0; i < 8; ++i) ASSERT_EQ(cost.add(wide, huge), std::nullopt);
    EXPECT_EQ(cost.refusal("set-ups"), std::nullopt) << "a compare of eight near the limit";
    for (int i = 8; i < 8008; ++i) ASSERT_EQ(cost.add(wide, huge), std::nullopt);
    EXPECT_EQ(cost.refusal("points"),
              "its 8008 points would take more than about a minute to work out altogether");
  }
  FiguresCost cost;
  const ::SetUp huge{Mode::weapon, {0, 0, 0, 1e30f, 0, 0, 0, 0, 0}};
  EXPECT_EQ(cost.add(huge, {}), figuresRefusal(huge, {})) << "an item alone as figuresRefusal";
  EXPECT_EQ(figuresWork(huge, {}), std::nullopt);
  EXPECT_GT(figuresWork(sword, kill).value_or(0), figuresWork(sword, {}).value_or(0));
}

}  // namespace
