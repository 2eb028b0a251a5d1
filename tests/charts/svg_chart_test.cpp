#include "charts/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "charts/chart_scale.h"
#include "charts/support/two_lines.h"
#include "support/svg_picture.h"

namespace {

struct Mapping {
  PlotArea area = svgPlotArea();
  Ticks y = roundTicks(10, 40, 8);
  double x0 = 0, x1 = 50;
  int px(double x) const {
    return static_cast<int>(
        std::lround(area.left + (x - x0) / (x1 - x0) * (area.right - area.left)));
  }
  int py(double v) const {
    return static_cast<int>(
        std::lround(area.bottom - (v - y.low) / (y.high - y.low) * (area.bottom - area.top)));
  }
};

// Whether a pixel near (x, y) has the colour: within `reach` pixels, so a
// dash's gap or a line's anti-aliased edge does not hide it.
bool colourNear(const Picture& picture, int x, int y, const Pixel& colour, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      if (near(picture.at(px, py), colour)) return true;
    }
  }
  return false;
}

TEST(SvgChart, RendersAsItsValuesSay) {
  const std::string svg = lineChartSvg(twoLines("sword", "bow & <arrows>"));
  const ScratchDirectory dir;
  std::string error;
  ASSERT_TRUE(wellFormedXml(svg, dir / "lines", error)) << error;
  Picture picture;
  ASSERT_TRUE(renderSvg(svg, dir / "lines", picture, error)) << error;
  ASSERT_EQ(picture.width, 800);

  const Mapping map;
  ASSERT_EQ(map.y.low, 10);
  ASSERT_EQ(map.y.high, 40);
  // Not blank: a fair share of the plot area is not white.
  const Pixel white{255, 255, 255, 255};
  int inked = 0;
  int all = 0;
  for (int y = static_cast<int>(map.area.top); y < map.area.bottom; ++y) {
    for (int x = static_cast<int>(map.area.left); x < map.area.right; ++x) {
      ++all;
      if (!near(picture.at(x, y), white, 8)) ++inked;
    }
  }
  EXPECT_GT(inked, all / 100);

  const Pixel sword = colourOf(seriesLook(0).colour);
  const Pixel bow = colourOf(seriesLook(1).colour);
  for (double x : {2.5, 12.5, 20.0, 31.5, 47.5}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(colourNear(picture, map.px(x), map.py(40 - 0.6 * x), sword, 3));
    EXPECT_TRUE(colourNear(picture, map.px(x), map.py(10 + 0.2 * x), bow, 6));
    // ... and not where the other line is.
    EXPECT_FALSE(colourNear(picture, map.px(x), map.py(10 + 0.2 * x), sword, 2));
  }
  // Nothing of either line far above the sword's start.
  EXPECT_FALSE(colourNear(picture, map.px(25), map.py(36), sword, 3));
  EXPECT_FALSE(colourNear(picture, map.px(25), map.py(36), bow, 3));
}

TEST(SvgChart, TextIsTextAndEveryLabelEscaped) {
  LineChart chart = twoLines("sword", "bow & <arrows>");
  chart.series[0].name = "a\x1b[31mred\x07";
  const std::string svg = lineChartSvg(chart);
  EXPECT_NE(svg.find(">expected damage by ac</text>"), std::string::npos);
  EXPECT_NE(svg.find(">bow &amp; &lt;arrows&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">a\\x1B[31mred\\x07</text>"), std::string::npos);
  EXPECT_EQ(svg.find('\x1b'), std::string::npos);
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  EXPECT_EQ(svg.find("href"), std::string::npos);
  EXPECT_EQ(svg.find("url("), std::string::npos);
  std::string error;
  EXPECT_TRUE(wellFormedXml(svg, ScratchDirectory() / "escaped", error)) << error;
}

TEST(SvgChart, EverySeriesHasItsOwnLook) {
  for (int i = 0; i < chartSeriesLimit; ++i) {
    for (int j = i + 1; j < chartSeriesLimit; ++j) {
      EXPECT_STRNE(seriesLook(i).colour, seriesLook(j).colour);
      EXPECT_STRNE(seriesLook(i).dash, seriesLook(j).dash);
      EXPECT_STRNE(seriesLook(i).mark, seriesLook(j).mark);
    }
  }
}

// Two distributions whose bins are known: one all in [10, 12), one spread
// evenly over [10, 30).
TEST(DistributionSvg, StepsAndExpectedValuesWhereTheChancesSay) {
  DistributionChart chart;
  chart.title = "damage of one hit";
  for (int e = 10; e <= 30; e += 2) chart.edges.push_back(e);
  DistributionSeries narrow{"dagger", std::vector<double>(10, 0), 11};
  narrow.chances[0] = 1;
  DistributionSeries wide{"club", std::vector<double>(10, 0.1), 20};
  chart.series = {narrow, wide};
  const std::string svg = distributionSvg(chart);
  const ScratchDirectory dir;
  std::string error;
  ASSERT_TRUE(wellFormedXml(svg, dir / "spread", error)) << error;
  Picture picture;
  ASSERT_TRUE(renderSvg(svg, dir / "spread", picture, error)) << error;
  Mapping map;
  map.y = roundTicks(0, 1, 8);
  map.x0 = 10;
  map.x1 = 30;
  const Pixel dagger = colourOf(seriesLook(0).colour);
  const Pixel club = colourOf(seriesLook(1).colour);
  // The dagger's step at 100% over its first bin, the club's at 10% across.
  EXPECT_TRUE(colourNear(picture, map.px(11), map.py(1), dagger, 2));
  for (double x : {13.0, 19.0, 27.0}) {
    EXPECT_TRUE(colourNear(picture, map.px(x), map.py(0.1), club, 5)) << x;
    EXPECT_FALSE(colourNear(picture, map.px(x), map.py(0.5), club, 3)) << x;
  }
  // The club's expected value: a dashed upright line at 20.
  int hits = 0;
  for (double v = 0.2; v <= 0.8; v += 0.1)
    hits += colourNear(picture, map.px(20), map.py(v), club, 2);
  EXPECT_GE(hits, 4);
  EXPECT_NE(svg.find("expected 20"), std::string::npos);
}

}  // namespace
