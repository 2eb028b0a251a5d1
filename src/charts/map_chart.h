// What a map over two fields shows, whoever draws it (the terminal's
// half-block cells or the SVG writer): one cell per pair of values, with
// either one set-up's figure there or which of several set-ups is best.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_scale.h"

enum class MapKind { values, best };

// The cells of a map by row and column: row 0 at ys[0] (drawn at the
// bottom), column 0 at xs[0] (at the left).
struct MapChart {
  std::string title;
  std::string subtitle;
  std::string xLabel;  // the fields: "str", "ac"
  std::string yLabel;
  std::vector<double> xs;  // rising
  std::vector<double> ys;  // rising
  MapKind kind = MapKind::values;

  // values: the figure in each cell ([row * xs.size() + column]); nullopt
  // where it has none ("never" where missingIsNever).
  std::string valueLabel;  // "expected damage"
  bool valueIsChance = false;
  ScaleChoice scale = ScaleChoice::automatic;
  bool missingIsNever = false;
  std::vector<std::optional<double>> values;

  // best: the set-ups and the one best in each cell, or noneAhead where
  // two or more are level at the best.
  std::vector<std::string> names;
  std::vector<int> best;

  std::size_t cell(std::size_t row, std::size_t column) const { return row * xs.size() + column; }
};

inline constexpr int noneAhead = -1;

// The axis of a value map's figures (valueAxis of the finite ones):
// `fitted` for a terminal's few levels.
ValueAxis mapValueAxis(const MapChart& map, int most, bool fitted);

// The levels a value map's figures are shown in where there are few
// colours or glyphs: the stretches between the ends of the axis and its
// ticks, at most `most` of them. levelOf gives a value's level.
struct MapLevels {
  ValueAxis axis;
  std::vector<double> bounds;  // levels + 1, rising: level i is [bounds[i], bounds[i + 1])
  int count() const { return static_cast<int>(bounds.size()) - 1; }
  int levelOf(double value) const;
};
MapLevels mapLevels(const MapChart& map, int most);
