/*
 * Builds a map's CSV text in memory, one record for each set-up and cell, deciding once whether
 * the enemy and best columns appear so that header and records agree.
 */
#include "maps/csv_output.h"

#include "figures/record_text.h"

std::string mapCsv(const MapResult& result) {
  const bool several = result.series.size() > 1;
  const bool enemy = result.enemy.given();
  std::string out = std::string(enemy ? "set-up,mode,enemy," : "set-up,mode,") +
                    std::string(fieldName(result.x.field)) + "," +
                    std::string(fieldName(result.y.field)) + ",figure";
  out += several ? ",best\r\n" : "\r\n";
  const std::size_t columns = result.x.values.size();
  for (std::size_t s = 0; s < result.series.size(); ++s) {
    const MapSeries& series = result.series[s];
    const std::string lead = csvText(series.name) + "," + std::string(modeName(series.setUp.mode)) +
                             "," + (enemy ? csvText(enemyField(result.enemy)) + "," : "");
    for (std::size_t cell = 0; cell < result.cells(); ++cell) {
      // Cells run along x first: with 3 x values, cell 5 is column 5 % 3 = 2 of row 5 / 3 = 1.
      out += lead + shortestNumber(result.x.values[cell % columns]) + "," +
             shortestNumber(result.y.values[cell / columns]) + ",";
      if (series.figures[cell]) out += shortestNumber(*series.figures[cell]);
      // Where no set-up is ahead, best holds -1, which matches no index, so each record there says
      // false.
      if (several) out += result.best[cell] == static_cast<int>(s) ? ",true" : ",false";
      out += "\r\n";
    }
  }
  return out;
}
