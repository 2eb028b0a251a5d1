/*
 * Checks the figures a sweep can show in both directions, from text to figure and back, along with
 * their titles, which direction is better and whether they need the enemy's hit points. Each test
 * calls the functions directly on small values, with no sweep run and no state shared between
 * tests.
 */
#include "sweep/sweep_figure.h"

#include <gtest/gtest.h>

namespace {

TEST(SweepFigure, NamesReadBack) {
  // Percentiles 1 and 99 are the ends of the accepted range; kinds that take no number carry 0,
  // which has to come back as 0 for the figures to be equal.
  const SweepFigure figures[] = {{FigureKind::expected, 0},    {FigureKind::percentile, 1},
                                 {FigureKind::percentile, 99}, {FigureKind::zeroChance, 0},
                                 {FigureKind::hitsToKill, 0},  {FigureKind::killWithin, 1},
                                 {FigureKind::killWithin, 12}};
  for (const SweepFigure& figure : figures) {
    std::string error;
    EXPECT_EQ(parseSweepFigure(figureName(figure), error), figure) << figureName(figure);
  }
  EXPECT_EQ(figureName({FigureKind::percentile, 25}), "p25");
  EXPECT_EQ(figureName({FigureKind::killWithin, 3}), "kill-within-3");
}

TEST(SweepFigure, TitlesAndDirections) {
  // The ending follows the last digit, as in 21st, except in the teens: 12 ends in 2 but is 12th.
  EXPECT_EQ(figureTitle({FigureKind::percentile, 21}), "21st percentile of damage");
  EXPECT_EQ(figureTitle({FigureKind::percentile, 12}), "12th percentile of damage");
  EXPECT_EQ(figureTitle({FigureKind::killWithin, 1}), "chance to kill within 1 hit");
  EXPECT_EQ(betterOf({FigureKind::expected, 0}), Better::higher);
  EXPECT_EQ(betterOf({FigureKind::killWithin, 2}), Better::higher);
  EXPECT_EQ(betterOf({FigureKind::zeroChance, 0}), Better::lower);
  EXPECT_EQ(betterOf({FigureKind::hitsToKill, 0}), Better::lower);
  EXPECT_TRUE(needsEnemyHp({FigureKind::hitsToKill, 0}));
  EXPECT_FALSE(needsEnemyHp({FigureKind::percentile, 5}));
}

TEST(SweepFigure, UnknownFiguresAreRefused) {
  // Numbers have one spelling: a leading zero, a plus sign or trailing letters are refused, as is
  // a capital in a name.
  const char* texts[] = {"p0",
                         "p100",
                         "p05",
                         "p",
                         "p5x",
                         "kill-within-",
                         "kill-within-0",
                         "kill-within-+3",
                         "sd",
                         "Expected",
                         "kill-within-1001"};
  for (const char* text : texts) {
    std::string error;
    EXPECT_FALSE(parseSweepFigure(text, error)) << text;
    // The message has to quote the refused text.
    EXPECT_NE(error.find(text), std::string::npos) << error;
  }
}

}  // namespace
