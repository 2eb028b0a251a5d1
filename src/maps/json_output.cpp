/*
 * Writes a map result as one JSON document. The head is built as a tree with an empty records
 * array and dumped, then the records are dumped one by one into a string that takes the place of
 * that array. The re-indenting of each record makes the joined text look like a single dump.
 */
#include "maps/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"

namespace {

nlohmann::ordered_json rangeJson(const SweepRange& range) {
  nlohmann::ordered_json out;
  out["field"] = std::string(fieldName(range.field));
  out["from"] = jsonNumber(range.from);
  out["to"] = jsonNumber(range.to);
  out["step"] = jsonNumber(range.step);
  return out;
}

}  // namespace

std::string mapJson(const MapResult& result, std::string_view version) {
  using nlohmann::ordered_json;
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["x"] = rangeJson(result.x);
  root["y"] = rangeJson(result.y);
  root["figure"] = figureName(result.figure);
  root["enemy-hp"] = jsonFigure(result.enemy.hitPoints);
  root["enemy"] = enemyJson(result.enemy);
  const std::string xName(fieldName(result.x.field));
  const std::string yName(fieldName(result.y.field));
  const std::size_t columns = result.x.values.size();
  const bool several = result.series.size() > 1;
  // The records written one at a time into the document's empty array, as
  // the whole would be dumped: a tree of 80,000 records would take more
  // memory than the rest of the command.
  root["records"] = ordered_json::array();
  std::string document = jsonDocument(root);
  // Records was added last, so the last "[]" is its own, even if an empty array stood earlier in
  // the head.
  const std::size_t empty = document.rfind("[]");
  std::string records = "[";
  for (std::size_t s = 0; s < result.series.size(); ++s) {
    const MapSeries& series = result.series[s];
    for (std::size_t cell = 0; cell < result.cells(); ++cell) {
      ordered_json record;
      record["set-up"] = series.name;
      record["mode"] = std::string(modeName(series.setUp.mode));
      record[xName] = jsonNumber(result.x.values[cell % columns]);
      record[yName] = jsonNumber(result.y.values[cell / columns]);
      // A missing figure is written as null, so the key is present in every record.
      record["figure"] =
          series.figures[cell] ? jsonNumber(*series.figures[cell]) : ordered_json(nullptr);
      if (several) record["best"] = result.best[cell] == static_cast<int>(s);
      std::string text = jsonDocument(record);
      text.pop_back();  // its line end
      // The string starts as "[" alone, so a size above 1 means a record has already been added
      // and a comma is due.
      records += records.size() > 1 ? ",\n    " : "\n    ";
      for (char c : text) {
        records += c;
        // Moves the record's later lines in by four spaces, matching its first. Line breaks within
        // JSON strings are escaped, so only layout breaks are met here.
        if (c == '\n') records += "    ";
      }
    }
  }
  // With no records the result is "[]" again, on one line.
  records += records.size() > 1 ? "\n  ]" : "]";
  document.replace(empty, 2, records);
  return document;
}
