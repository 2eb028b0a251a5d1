#include "compare/compare_picture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_scale.h"
#include "charts/svg_chart.h"
#include "figures/hit_figures.h"
#include "support/svg_picture.h"

namespace {

// Every hit of the dagger is 10.1 (10 and 1% of it); the club's base is
// 10 to 29, each a twentieth, and each hit 1.01 times its base.
const std::vector<NamedSetUp> setUps = {{"dagger", {Mode::weapon, {0, 0, 10, 10, 0, 0, 0, 0, 0}}},
                                        {"club", {Mode::weapon, {0, 0, 10, 29, 0, 0, 0, 0, 0}}}};

TEST(ComparePicture, ShowsEachSetUpsChancesAndExpectedValue) {
  std::string why;
  std::atomic<std::size_t> done{0};
  const auto chart = comparePicture(setUps, why, &done, 2);
  ASSERT_TRUE(chart) << why;
  EXPECT_EQ(done.load(), 2u);
  const std::optional<std::string> svg = distributionSvg(*chart);
  const ScratchDirectory dir;
  std::string error;
  ASSERT_TRUE(wellFormedXml(*svg, dir / "spread", error)) << error;
  Picture picture;
  ASSERT_TRUE(renderSvg(*svg, dir / "spread", picture, error)) << error;

  // Bins of 2 from 10 to 30: the round width for at most 80 bins over
  // 10.1 .. 29.29 would be 0.5, but the club's hits lie 1.01 apart, and
  // bins narrower than that would show it as a comb with every other bin
  // empty. The dagger's 100% in [10, 12), the club's 10% in every bin, two
  // hits each.
  const PlotArea area = distributionAreas(*chart).plot;
  struct {
    double low = 10, high = 30;
  } x;
  const Ticks y = roundTicks(0, 1, 8);
  EXPECT_EQ(chart->series[0].zeroChance, 0);
  EXPECT_EQ(chart->series[1].zeroChance, 0);
  const auto px = [&](double v) {
    return static_cast<int>(
        std::lround(area.left + (v - x.low) / (x.high - x.low) * (area.right - area.left)));
  };
  const auto py = [&](double v) {
    return static_cast<int>(
        std::lround(area.bottom - (v - y.low) / (y.high - y.low) * (area.bottom - area.top)));
  };
  const auto colourNear = [&](int cx, int cy, const Pixel& colour, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (near(picture.at(cx + dx, cy + dy), colour)) return true;
      }
    }
    return false;
  };
  const Pixel dagger = colourOf(seriesLook(0).colour);
  const Pixel club = colourOf(seriesLook(1).colour);
  EXPECT_TRUE(colourNear(px(11), py(1), dagger, 2));
  for (double middle = 11; middle < 30; middle += 2) {
    EXPECT_TRUE(colourNear(px(middle), py(0.10), club, 3)) << middle;
    EXPECT_FALSE(colourNear(px(middle), py(0.02), club, 3)) << "no empty bin at " << middle;
  }
  EXPECT_FALSE(colourNear(px(20), py(0.5), club, 3));
  // The club's expected value, 19.695: its dashed upright line.
  int marked = 0;
  for (double v = 0.2; v <= 0.8; v += 0.1) marked += colourNear(px(19.695), py(v), club, 2);
  EXPECT_GE(marked, 4);
  EXPECT_NE(svg->find(">expected 19.7</text>"), std::string::npos);
  EXPECT_NE(svg->find(">expected 10.1</text>"), std::string::npos);
}

// Against armour the chance of 0 is a bar of its own: the bins hold the
// rest, and with it every chance is there once.
TEST(ComparePicture, TheChanceOfZeroIsApartFromTheBins) {
  const std::vector<NamedSetUp> armoured = {
      {"knife", {Mode::weapon, {0, 0, 1, 12, 0, 0, 6, 0, 0}}},
      {"club", {Mode::weapon, {0, 0, 10, 29, 0, 0, 0, 0, 0}}}};
  std::string why;
  const auto chart = comparePicture(armoured, why);
  ASSERT_TRUE(chart) << why;
  for (std::size_t s = 0; s < armoured.size(); ++s) {
    SCOPED_TRACE(armoured[s].name);
    const auto figures = hitFigures(armoured[s].setUp, FigureRequest{}, why);
    ASSERT_TRUE(figures) << why;
    EXPECT_EQ(chart->series[s].zeroChance, figures->zeroChance);
    double total = chart->series[s].zeroChance;
    for (double p : chart->series[s].chances) total += p;
    EXPECT_NEAR(total, 1, 1e-12);
  }
  EXPECT_GT(chart->series[0].zeroChance, 0.3);
  // The knife's first bin, [0, 1), holds only what is not 0.
  ASSERT_LE(chart->edges.front(), 0);
  EXPECT_LT(chart->series[0].chances.front(), chart->series[0].zeroChance);
}

TEST(ComparePicture, ASetUpWithoutExactFiguresIsNamed) {
  const std::vector<NamedSetUp> huge = {{"huge", {Mode::weapon, {0, 0, 0, 1e30f, 0, 0, 0, 0, 0}}}};
  std::string why;
  EXPECT_FALSE(comparePicture(huge, why));
  EXPECT_EQ(why.rfind("huge: ", 0), 0u) << why;
}

}  // namespace
