#include "sweep/csv_output.h"

#include "figures/record_text.h"
#include "sweep/point_record.h"

std::string sweepCsv(const SweepResult& result) {
  const bool kill = result.enemyHp.has_value();
  const std::string field(fieldName(result.range.field));
  std::string out = "set-up,mode,field,value";
  for (const RecordField& f : pointRecord(PointResult{}, kill)) out += "," + std::string(f.key);
  out += ",figure\r\n";
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      const PointResult& point = series.points[v];
      out += csvText(series.name) + "," + std::string(modeName(series.setUp.mode)) + "," + field +
             "," + shortestNumber(result.range.values[v]);
      for (const RecordField& f : pointRecord(point, kill)) out += "," + csvFigure(f.value);
      out += "," + csvFigure(figureRecord(point.figure, result.figure)) + "\r\n";
    }
  }
  return out;
}
