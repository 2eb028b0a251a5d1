/*
 * Exercises the text form of a chosen figure in both directions, and what is derived from the
 * choice. parseFigure turns a name into a kind with its number or percent, and figureName must
 * give text that parses back to an equal value. Refused text must leave a message that quotes it.
 * The last test carries choices into a FigureRequest and reads hit counts out of KillFigures.
 */
#include "figures/figure_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ChosenFigure, NamesReadBack) {
  const ChosenFigure figures[] = {
      {FigureKind::expected, 0},    {FigureKind::percentile, 1},     {FigureKind::percentile, 99},
      {FigureKind::zeroChance, 0},  {FigureKind::hitsToKill, 0},     {FigureKind::killWithin, 1},
      {FigureKind::killWithin, 12}, {FigureKind::hitsFor, 0, 90},    {FigureKind::hitsFor, 0, 99},
      {FigureKind::hitsFor, 0, 95}, {FigureKind::hitsFor, 0, 99.9f}, {FigureKind::hitsFor, 0, 0.5}};
  for (const ChosenFigure& figure : figures) {
    std::string error;
    // A refused name gives an empty optional, which never equals a figure, so this one comparison
    // covers both acceptance and value.
    EXPECT_EQ(parseFigure(figureName(figure), error), figure) << figureName(figure);
  }
  // The second member carries the whole number of percentile and killWithin; hitsFor leaves it 0
  // and uses the third, which may have decimals.
  EXPECT_EQ(figureName({FigureKind::percentile, 25}), "p25");
  EXPECT_EQ(figureName({FigureKind::killWithin, 3}), "kill-within-3");
  EXPECT_EQ(figureName({FigureKind::hitsFor, 0, 90}), "hits-90");
  EXPECT_EQ(figureName({FigureKind::hitsFor, 0, 99.9f}), "hits-99.9");
}

TEST(ChosenFigure, TitlesAndDirections) {
  // The ordinal suffix can't go by the last digit alone: 21 takes st, but 12 takes th although it
  // ends in 2.
  EXPECT_EQ(figureTitle({FigureKind::percentile, 21}), "21st percentile of damage");
  EXPECT_EQ(figureTitle({FigureKind::percentile, 12}), "12th percentile of damage");
  EXPECT_EQ(figureTitle({FigureKind::killWithin, 1}), "chance to kill within 1 hit");
  EXPECT_EQ(betterOf({FigureKind::expected, 0}), Better::higher);
  EXPECT_EQ(betterOf({FigureKind::killWithin, 2}), Better::higher);
  EXPECT_EQ(betterOf({FigureKind::zeroChance, 0}), Better::lower);
  EXPECT_EQ(betterOf({FigureKind::hitsToKill, 0}), Better::lower);
  EXPECT_TRUE(needsEnemyHp({FigureKind::hitsToKill, 0}));
  EXPECT_FALSE(needsEnemyHp({FigureKind::percentile, 5}));
  EXPECT_TRUE(needsEnemyHp({FigureKind::hitsFor, 0, 90}));
  EXPECT_EQ(betterOf({FigureKind::hitsFor, 0, 90}), Better::lower);
  EXPECT_EQ(figureTitle({FigureKind::hitsFor, 0, 90}), "hits for a 90% kill");
  EXPECT_EQ(figureTitle({FigureKind::hitsFor, 0, 99.5}), "hits for a 99.5% kill");
}

TEST(ChosenFigure, UnknownFiguresAreRefused) {
  // p0 and p100 lie just outside 1 to 99, while p05 and kill-within-+3 hold usable numbers and are
  // refused for their spelling.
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
                         "hits--5",
                         "hits-",
                         "hits-x",
                         "hits-99.9.9",
                         "hits-to"};
  for (const char* text : texts) {
    std::string error;
    EXPECT_FALSE(parseFigure(text, error)) << text;
    EXPECT_NE(error.find(text), std::string::npos) << error;
  }
}

// Any N by the number rule, as a field's value is read: decimals, and the
// same Single however it is written.
TEST(ChosenFigure, HitsForAnyShare) {
  // 99.9f, because the text is read to the nearest Single; the double 99.9 is a different number
  // and would fail the exact comparison.
  const std::pair<const char*, double> cases[] = {
      {"hits-95", 95}, {"hits-99.9", 99.9f}, {"hits-0.5", 0.5}, {"hits-1e1", 10}, {"hits-60", 60}};
  for (const auto& [text, percent] : cases) {
    std::string error;
    const std::optional<ChosenFigure> figure = parseFigure(text, error);
    ASSERT_TRUE(figure) << text << ": " << error;
    EXPECT_EQ(figure->kind, FigureKind::hitsFor) << text;
    EXPECT_EQ(figure->percent, percent) << text;
  }
  std::string error;
  // One letter short of hits-to-kill, this gets the hits-N message plus a suggestion, which
  // hits-100 below must not get.
  EXPECT_FALSE(parseFigure("hits-to-kil", error));
  EXPECT_EQ(error,
            "figure 'hits-to-kil': N of hits-N is a number above 0 and below 100 "
            "(did you mean hits-to-kill?)");
  EXPECT_FALSE(parseFigure("hits-100", error));
  EXPECT_EQ(error, "figure 'hits-100': N of hits-N is a number above 0 and below 100");
}

// The hits for a share other than 50, 90 and 99 are those that the kill
// distribution itself gives for it.
TEST(ChosenFigure, HitsForAShareAskedFor) {
  KillFigures kill;
  // Four different counts, so that reading the wrong field shows: 90 has its own field, while 95
  // falls to hitsAsked.
  kill.hits50 = 3;
  kill.hits90 = 5;
  kill.hits99 = 8;
  kill.hitsAsked = 6;
  EXPECT_EQ(hitsReaching(kill, 90), 5);
  EXPECT_EQ(hitsReaching(kill, 95), 6);
  FigureRequest request;
  askFor({FigureKind::hitsFor, 0, 95}, request);
  EXPECT_EQ(request.hitsPercent, 95);
  askFor({FigureKind::percentile, 25}, request);
  EXPECT_EQ(request.percentile, 25);
}

}  // namespace
