#include "charts/svg_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "charts/palette.h"
#include "charts/support/drawn.h"
#include "charts/support/small_maps.h"
#include "support/svg_picture.h"

namespace {

// The pixel at the centre of a cell, and at a point of it `fx`, `fy` of the
// way across and up.
Pixel cellPixel(const Picture& picture, const MapArea& area, std::size_t row, std::size_t column,
                double fx = 0.5, double fy = 0.5) {
  const double x = area.plot.left + (static_cast<double>(column) + fx) * area.cellWidth;
  const double y = area.plot.bottom - (static_cast<double>(row) + fy) * area.cellHeight;
  return picture.at(static_cast<int>(x), static_cast<int>(y));
}

// Each cell in the colour of the set-up best there (light grey where none
// is ahead); the borders between regions dark; the legend names each.
TEST(SvgMap, CellsInTheirSetUpsColoursWithBorders) {
  const MapChart map = threeSetUps();
  const std::string svg = mapSvg(map);
  const ScratchDirectory dir;
  const Picture picture = rendered(svg, dir, "best");
  const MapArea area = svgMapArea(map);
  for (std::size_t row = 0; row < map.ys.size(); ++row) {
    for (std::size_t column = 0; column < map.xs.size(); ++column) {
      SCOPED_TRACE(testing::Message() << row << "," << column);
      const int best = map.best[map.cell(row, column)];
      const Pixel want = colourOf(best == noneAhead ? ink::level : seriesLook(best).colour);
      EXPECT_TRUE(near(cellPixel(picture, area, row, column), want, 6));
    }
  }
  // A border between sword (column 1) and none (column 2), none between
  // the sword's two columns.
  const Pixel dark = colourOf(ink::text);
  EXPECT_TRUE(near(cellPixel(picture, area, 0, 2, 0.0), dark, 60));
  EXPECT_TRUE(near(cellPixel(picture, area, 0, 1, 1.0), dark, 60));
  EXPECT_FALSE(near(cellPixel(picture, area, 0, 1, 0.0), dark, 60));
  // ... and along the bow's row, from below.
  EXPECT_TRUE(near(cellPixel(picture, area, 2, 0, 0.5, 0.0), dark, 60));
  EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n') < 80, true) << "rows of cells merged";
  for (const char* name : {">sword</text>", ">axe</text>", ">bow</text>", ">none ahead</text>"}) {
    EXPECT_NE(svg.find(name), std::string::npos) << name;
  }
}

// A value map on the viridis scale from its lowest figure to its highest;
// "never" in its own grey, with a legend entry.
TEST(SvgMap, ValuesOnTheColourScale) {
  const MapChart map = risingValues();
  const std::string svg = mapSvg(map);
  const ScratchDirectory dir;
  const Picture picture = rendered(svg, dir, "values");
  const MapArea area = svgMapArea(map);
  EXPECT_TRUE(near(cellPixel(picture, area, 0, 0), colourOf(scaleColour(0)), 4));
  EXPECT_TRUE(near(cellPixel(picture, area, 2, 3), colourOf(scaleColour(1)), 4));
  EXPECT_TRUE(near(cellPixel(picture, area, 1, 2), colourOf(scaleColour(120.0 / 230)), 4));
  EXPECT_TRUE(near(cellPixel(picture, area, 2, 4), colourOf(ink::missing), 4));
  EXPECT_NE(svg.find(">never</text>"), std::string::npos);
  EXPECT_NE(svg.find(">expected hits to kill</text>"), std::string::npos);
  EXPECT_EQ(svg.find("<path"), std::string::npos) << "no borders on a value map";
}

}  // namespace
