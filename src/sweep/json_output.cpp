/*
 * Builds the whole sweep as one JSON tree, the range and enemy first and then a flat array of
 * records, and leaves the final text to jsonDocument. Series and points are walked in their stored
 * order, with index `v` tying a point to its value and offset.
 */
#include "sweep/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"
#include "sweep/point_record.h"

std::string sweepJson(const SweepResult& result, std::string_view version) {
  using nlohmann::ordered_json;
  // ordered_json keeps keys in the order of insertion, so the order of these assignments is the
  // order in the output.
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["field"] = std::string(fieldName(result.range.field));
  root["from"] = jsonNumber(result.range.from);
  root["to"] = jsonNumber(result.range.to);
  root["step"] = jsonNumber(result.range.step);
  root["relative"] = result.range.relative;
  root["figure"] = figureName(result.figure);
  root["enemy-hp"] = jsonFigure(result.enemy.hitPoints);
  root["enemy"] = enemyJson(result.enemy);
  ordered_json records = ordered_json::array();
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      const PointResult& point = series.points[v];
      ordered_json record;
      record["set-up"] = series.name;
      record["mode"] = std::string(modeName(series.setUp.mode));
      if (result.range.relative) record["offset"] = jsonNumber(result.range.values[v]);
      record["value"] = jsonNumber(series.values[v]);
      // A figure that is not known still gets its key, so records of one sweep have the same keys.
      for (const RecordField& f : pointRecord(point, result.enemy.hitPoints.has_value())) {
        record[std::string(f.key)] = jsonFigure(f.value);
      }
      record["figure"] = jsonFigure(figureRecord(point.figure, result.figure));
      records.push_back(std::move(record));
    }
  }
  root["records"] = std::move(records);
  return jsonDocument(root);
}
