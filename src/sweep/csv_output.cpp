/*
 * Writes the sweep as one string, header first, then a record per series and value; header and
 * records test the same `enemy`, `relative` and `kill` flags, which keeps their columns aligned.
 */
#include "sweep/csv_output.h"

#include "figures/record_text.h"
#include "sweep/point_record.h"

std::string sweepCsv(const SweepResult& result) {
  const bool kill = result.enemy.hitPoints.has_value();
  const bool enemy = result.enemy.given();
  const std::string field(fieldName(result.range.field));
  const bool relative = result.range.relative;
  std::string out = enemy ? "set-up,mode,enemy,field," : "set-up,mode,field,";
  out += relative ? "offset,value" : "value";
  // An empty point serves for the header because the keys from pointRecord depend on `kill` alone.
  for (const RecordField& f : pointRecord(PointResult{}, kill)) out += "," + std::string(f.key);
  out += ",figure\r\n";
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      const PointResult& point = series.points[v];
      out += csvText(series.name) + "," + std::string(modeName(series.setUp.mode)) + ",";
      if (enemy) out += csvText(enemyField(result.enemy)) + ",";
      out += field + ",";
      // In a relative sweep range.values holds the offsets, while series.values holds this
      // set-up's own values.
      if (relative) out += shortestNumber(result.range.values[v]) + ",";
      out += shortestNumber(series.values[v]);
      for (const RecordField& f : pointRecord(point, kill)) out += "," + csvFigure(f.value);
      out += "," + csvFigure(figureRecord(point.figure, result.figure)) + "\r\n";
    }
  }
  return out;
}
