#include "charts/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "charts/chart_scale.h"
#include "charts/support/drawn.h"
#include "charts/support/two_lines.h"
#include "support/svg_picture.h"

namespace {

// The chart's values to the picture's pixels, as the drawer lays them out.
struct Mapping {
  PlotArea area;
  ValueAxis y;
  double x0, x1;
  explicit Mapping(const LineChart& chart)
      : area(svgPlotArea(chart)),
        y(chartYAxis(chart, 8, false)),
        x0(chart.xs.front()),
        x1(chart.xs.back()) {}
  int px(double x) const {
    return static_cast<int>(
        std::lround(area.left + (x - x0) / (x1 - x0) * (area.right - area.left)));
  }
  int py(double v) const {
    return static_cast<int>(std::lround(area.bottom - y.position(v) * (area.bottom - area.top)));
  }
};

// Whether a pixel near (x, y) has the colour: within `reach` pixels, so a
// dash's gap or a line's anti-aliased edge does not hide it.
bool colourNear(const Picture& picture, int x, int y, const Pixel& colour, int reach,
                int tolerance = 40) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      if (near(picture.at(px, py), colour, tolerance)) return true;
    }
  }
  return false;
}

const Pixel white{255, 255, 255, 255};

// Whether anything is drawn in the box [x0, x1) x [y0, y1).
bool inked(const Picture& picture, int x0, int y0, int x1, int y1) {
  for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) {
      if (!near(picture.at(x, y), white, 8)) return true;
    }
  }
  return false;
}

TEST(SvgChart, RendersAsItsValuesSay) {
  const LineChart chart = twoLines("sword", "bow & <arrows>");
  const ScratchDirectory dir;
  const Picture picture = rendered(lineChartSvg(chart), dir, "lines");
  ASSERT_EQ(picture.width, 800);

  const Mapping map(chart);
  ASSERT_FALSE(map.y.log) << "40 / 10 is not a wide span";
  ASSERT_EQ(map.y.low, 10);
  ASSERT_EQ(map.y.high, 40);
  // Not blank: a fair share of the plot area is not white.
  int ink = 0;
  int all = 0;
  for (int y = static_cast<int>(map.area.top); y < map.area.bottom; ++y) {
    for (int x = static_cast<int>(map.area.left); x < map.area.right; ++x) {
      ++all;
      if (!near(picture.at(x, y), white, 8)) ++ink;
    }
  }
  EXPECT_GT(ink, all / 100);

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
  // Each line's name at its end, right of the plot, in its colour: the
  // sword's at 10, the bow's at 20.
  const int right = static_cast<int>(map.area.right);
  EXPECT_TRUE(colourNear(picture, right + 20, map.py(10) - 4, sword, 6, 60));
  EXPECT_TRUE(colourNear(picture, right + 20, map.py(20) - 4, bow, 6, 60));
}

// Hits to kill from 20 to 200,000: on a log scale with ticks at 1, 2, 5 or
// each decade, every point where its value is; "never" in a row of its own.
TEST(SvgChart, AWideSpanTakesALogScale) {
  const LineChart chart = wideSpan();
  const std::string svg = lineChartSvg(chart);
  const Mapping map(chart);
  ASSERT_TRUE(map.y.log);
  EXPECT_NE(svg.find(">expected hits to kill (log scale)</text>"), std::string::npos);
  for (const char* tick : {">100</text>", ">1000</text>", ">10000</text>", ">100000</text>"}) {
    EXPECT_NE(svg.find(tick), std::string::npos) << tick;
  }
  EXPECT_NE(svg.find(">never</text>"), std::string::npos);
  const ScratchDirectory dir;
  const Picture picture = rendered(svg, dir, "log");
  const Pixel sword = colourOf(seriesLook(0).colour);
  const Pixel bow = colourOf(seriesLook(1).colour);
  // A tenth of the axis a decade: 200 at x = 10, 2000 at 20, 20000 at 30.
  for (int x : {5, 10, 20, 30, 35}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(colourNear(picture, map.px(x), map.py(20 * std::pow(10.0, x / 10.0)), sword, 3));
  }
  // 200 lies halfway between 20 and 2000.
  EXPECT_NEAR(map.py(200), (map.py(20) + map.py(2000)) / 2.0, 1);
  // The bow's marks in the row "never" above the plot where it never kills,
  // and none there before.
  const int neverRow = static_cast<int>(map.area.top) - 15;
  EXPECT_TRUE(colourNear(picture, map.px(35), neverRow, bow, 4));
  EXPECT_FALSE(colourNear(picture, map.px(10), neverRow, bow, 4));
}

TEST(SvgChart, CrossingsAreDotsWithAShortLabel) {
  LineChart chart = twoLines();
  chart.crossings.push_back({0, 1, 37.5, 17.5, "ac=37.5"});
  const std::string svg = lineChartSvg(chart);
  EXPECT_NE(svg.find(">ac=37.5</text>"), std::string::npos);
  const ScratchDirectory dir;
  const Picture picture = rendered(svg, dir, "crossing");
  const Mapping map(chart);
  // A white dot in a dark ring where the lines meet.
  const int x = map.px(37.5);
  const int y = map.py(17.5);
  EXPECT_TRUE(near(picture.at(x, y), white, 30));
  EXPECT_TRUE(colourNear(picture, x + 4, y, colourOf("#222222"), 1, 60));
  EXPECT_TRUE(colourNear(picture, x - 4, y, colourOf("#222222"), 1, 60));
  // Its label just above it.
  EXPECT_TRUE(inked(picture, x + 4, y - 20, x + 50, y - 8));
}

TEST(SvgChart, TheSubtitleSaysWhatEveryLineShares) {
  LineChart chart = twoLines();
  chart.subtitle = "enemy: 500 hit points; every set-up: str=60";
  const std::string svg = lineChartSvg(chart);
  EXPECT_NE(svg.find(">enemy: 500 hit points; every set-up: str=60</text>"), std::string::npos);
  const ScratchDirectory dir;
  const Picture picture = rendered(svg, dir, "subtitle");
  EXPECT_TRUE(inked(picture, 250, 40, 550, 56));
  // The plot below it.
  EXPECT_GE(svgPlotArea(chart).top, 60);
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

// Eight names of 64 bytes, as long as a label may be, of the widest
// letters: every legend entry stays within the picture and clear of the
// others (issue: they ran into each other and off the right edge).
TEST(SvgChart, TheLegendNeverOverprintsItselfNorLeavesThePicture) {
  for (const std::string& letters :
       {std::string(64, 'W'), std::string(64, 'm'), std::string("\xc3\x89") + std::string(62, 'M'),
        std::string(24, 'W')}) {
    SCOPED_TRACE(letters.substr(0, 8));
    LineChart chart = twoLines();
    chart.series.resize(8, chart.series[1]);
    for (std::size_t s = 0; s < 8; ++s) chart.series[s].name = letters;
    const std::string svg = lineChartSvg(chart);
    const ScratchDirectory dir;
    const Picture picture = rendered(svg, dir, "legend");
    const PlotArea area = svgPlotArea(chart);
    const int top = static_cast<int>(area.bottom) + 52;
    // Nothing near the right edge below the plot.
    EXPECT_FALSE(inked(picture, picture.width - 8, top, picture.width, picture.height))
        << "a name runs off the picture";
    // No text over another entry's line: along each row of lines, the
    // pixels of a series' colour and the text's ink are never in the same
    // column.
    for (int y = top; y < picture.height; ++y) {
      bool line = false;
      for (int x = 0; x < picture.width && !line; ++x) {
        line = near(picture.at(x, y), colourOf(seriesLook(0).colour), 30);
      }
      if (!line) continue;
      for (int x = 0; x < picture.width; ++x) {
        bool sample = false;
        for (int s = 0; s < 8 && !sample; ++s) {
          sample = near(picture.at(x, y), colourOf(seriesLook(s).colour), 20);
        }
        if (!sample) continue;
        for (int dy = -9; dy <= 3; ++dy) {
          EXPECT_FALSE(near(picture.at(x, y + dy), colourOf("#222222"), 20))
              << "text over a line at " << x << "," << y + dy;
        }
      }
    }
  }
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
// evenly over [10, 30); the chance of 0 in bars of their own.
TEST(DistributionSvg, StepsExpectedValuesAndTheChanceOfZeroApart) {
  DistributionChart chart;
  chart.title = "damage of one hit";
  for (int e = 10; e <= 30; e += 2) chart.edges.push_back(e);
  DistributionSeries narrow{"dagger", std::vector<double>(10, 0), 11, 0.6};
  narrow.chances[0] = 0.4;
  DistributionSeries wide{"club", std::vector<double>(10, 0.1), 11.5, 0};
  chart.series = {narrow, wide};
  const std::string svg = distributionSvg(chart);
  const ScratchDirectory dir;
  const Picture picture = rendered(svg, dir, "spread");
  const DistributionAreas areas = distributionAreas(chart);
  const ValueAxis y = valueAxis(std::vector<double>{0, 0.4}, ScaleChoice::linear, true, 8, false);
  const auto px = [&](double x) {
    return static_cast<int>(
        std::lround(areas.plot.left + (x - 10) / 20 * (areas.plot.right - areas.plot.left)));
  };
  const auto py = [&](double v) {
    return static_cast<int>(
        std::lround(areas.plot.bottom - y.position(v) * (areas.plot.bottom - areas.plot.top)));
  };
  const Pixel dagger = colourOf(seriesLook(0).colour);
  const Pixel club = colourOf(seriesLook(1).colour);
  // The chance of 0 does not set the distribution's scale: its top is the
  // dagger's 40%, not 60%.
  EXPECT_NEAR(y.high, 0.4, 1e-12);
  EXPECT_TRUE(colourNear(picture, px(11), py(0.4), dagger, 2));
  for (double x : {13.0, 19.0, 27.0}) {
    EXPECT_TRUE(colourNear(picture, px(x), py(0.1), club, 5)) << x;
    EXPECT_FALSE(colourNear(picture, px(x), py(0.3), club, 3)) << x;
  }
  // The dagger's bar of 60% beside the plot, in its colour, up to 60% of
  // its own scale; the club's bar of 0 nowhere above the bottom.
  const ValueAxis zero =
      valueAxis(std::vector<double>{0, 0.6}, ScaleChoice::linear, true, 6, false);
  const PlotArea& z = areas.zero;
  const auto zy = [&](double v) {
    return static_cast<int>(std::lround(z.bottom - zero.position(v) * (z.bottom - z.top)));
  };
  int daggerBar = -1;
  for (int x = static_cast<int>(z.left); x < z.right; ++x) {
    if (near(picture.at(x, zy(0.3)), dagger, 10)) daggerBar = x;
  }
  ASSERT_GE(daggerBar, 0);
  EXPECT_TRUE(near(picture.at(daggerBar, zy(0.58)), dagger, 10));
  EXPECT_FALSE(near(picture.at(daggerBar, zy(0.62) - 2), dagger, 10));
  for (int x = static_cast<int>(z.left); x < z.right; ++x) {
    EXPECT_FALSE(near(picture.at(x, zy(0.3)), club, 10)) << x;
  }
  // The expected values, 11 and 11.5, are labelled in rows apart: no two
  // labels' boxes (as wide as DejaVu Sans makes them) meet.
  const std::regex label(
      R"re(<text x="([0-9.]+)" y="([0-9.]+)" fill="[^"]+"[^>]*>expected [0-9.]+</text>)re");
  std::vector<std::pair<double, double>> at;
  for (auto i = std::sregex_iterator(svg.begin(), svg.end(), label); i != std::sregex_iterator();
       ++i) {
    at.emplace_back(std::stod((*i)[1]), std::stod((*i)[2]));
  }
  ASSERT_EQ(at.size(), 2u) << svg;
  EXPECT_GE(std::fabs(at[0].second - at[1].second), 16) << "rows apart";
}

}  // namespace
