// What a map's pictures show, in the terminal and as SVG alike.
#pragma once

#include <string>

#include "charts/map_chart.h"
#include "maps/map_evaluation.h"

// "best set-up for expected damage by str and ac", or with one set-up
// "expected damage of sword by str and ac"; the hit points where the figure
// needs them.
std::string mapTitle(const MapResult& result);

// The map of the result: a value map of one set-up's figure, or the best
// set-up in each cell.
MapChart mapChart(const MapResult& result);
