// A map over two fields as an SVG picture (as charts/svg_chart.h draws
// charts: plain elements, outside text escaped and cut to its room).
#pragma once

#include <string>

#include "charts/map_chart.h"
#include "charts/svg_chart.h"

// Where the cells lie: column c of the map from left + c * cellWidth, row r
// (at ys[r]) from bottom - (r + 1) * cellHeight.
struct MapArea {
  PlotArea plot;
  double cellWidth;
  double cellHeight;
};
MapArea svgMapArea(const MapChart& map);

// The map 800 pixels wide: the title and subtitle, the cells (a set-up's
// colour where it is best, a light grey where none is ahead; a value map's
// figure on the viridis scale, charts/palette.h), the borders between
// set-ups' regions as one path, the axes with round ticks and the fields'
// names, and the legend on the right: the set-ups' colours and names (cut
// to their room), or the colour scale with its ticks.
std::string mapSvg(const MapChart& map);
