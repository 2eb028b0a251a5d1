#include "figures/figure_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ChosenFigure, NamesReadBack) {
  const ChosenFigure figures[] = {
      {FigureKind::expected, 0},    {FigureKind::percentile, 1}, {FigureKind::percentile, 99},
      {FigureKind::zeroChance, 0},  {FigureKind::hitsToKill, 0}, {FigureKind::killWithin, 1},
      {FigureKind::killWithin, 12}, {FigureKind::hitsFor, 90},   {FigureKind::hitsFor, 99}};
  for (const ChosenFigure& figure : figures) {
    std::string error;
    EXPECT_EQ(parseFigure(figureName(figure), error), figure) << figureName(figure);
  }
  EXPECT_EQ(figureName({FigureKind::percentile, 25}), "p25");
  EXPECT_EQ(figureName({FigureKind::killWithin, 3}), "kill-within-3");
  EXPECT_EQ(figureName({FigureKind::hitsFor, 90}), "hits-90");
}

TEST(ChosenFigure, TitlesAndDirections) {
  EXPECT_EQ(figureTitle({FigureKind::percentile, 21}), "21st percentile of damage");
  EXPECT_EQ(figureTitle({FigureKind::percentile, 12}), "12th percentile of damage");
  EXPECT_EQ(figureTitle({FigureKind::killWithin, 1}), "chance to kill within 1 hit");
  EXPECT_EQ(betterOf({FigureKind::expected, 0}), Better::higher);
  EXPECT_EQ(betterOf({FigureKind::killWithin, 2}), Better::higher);
  EXPECT_EQ(betterOf({FigureKind::zeroChance, 0}), Better::lower);
  EXPECT_EQ(betterOf({FigureKind::hitsToKill, 0}), Better::lower);
  EXPECT_TRUE(needsEnemyHp({FigureKind::hitsToKill, 0}));
  EXPECT_FALSE(needsEnemyHp({FigureKind::percentile, 5}));
  EXPECT_TRUE(needsEnemyHp({FigureKind::hitsFor, 90}));
  EXPECT_EQ(betterOf({FigureKind::hitsFor, 90}), Better::lower);
  EXPECT_EQ(figureTitle({FigureKind::hitsFor, 90}), "hits for a 90% kill");
}

TEST(ChosenFigure, UnknownFiguresAreRefused) {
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
                         "kill-within-1001",
                         "hits-0",
                         "hits-100",
                         "hits-60",
                         "hits-",
                         "hits-to"};
  for (const char* text : texts) {
    std::string error;
    EXPECT_FALSE(parseFigure(text, error)) << text;
    EXPECT_NE(error.find(text), std::string::npos) << error;
  }
}

}  // namespace
