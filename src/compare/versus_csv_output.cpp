/*
 * Writes one record per pair, with the enemies varying fastest. The keys are fetched once and
 * drive both the header and the records, so columns line up.
 */
#include "compare/versus_csv_output.h"

#include "figures/record_text.h"

std::string versusCsv(const VersusTable& table) {
  const std::vector<std::string> keys = table.recordKeys();
  std::string out = "set-up,mode,enemy,enemy-ac,enemy-hp,weight";
  for (const std::string& key : keys) out += "," + key;
  out += ",figure,score\r\n";
  const std::string figure(table.figure.key);
  for (std::size_t s = 0; s < table.names.size(); ++s) {
    // The score belongs to the set-up, so it is worked out once and repeated on each of its
    // records.
    const std::string score = table.score ? csvFigure(table.score->values[s].record()) : "";
    for (std::size_t e = 0; e < table.enemies.size(); ++e) {
      const VersusEnemy& enemy = table.enemies[e];
      out += csvText(table.names[s]) + "," + std::string(modeName(table.setUps[s].mode)) + "," +
             csvText(enemy.name) + "," + shortestNumber(enemy.enemy.ac) + "," +
             csvFigure(enemy.enemy.hitPoints) + "," + csvFigure(enemy.weight);
      for (const std::string& key : keys) out += "," + csvFigure(table.recordValue(e, s, key));
      // The chosen figure gets a column with a fixed name, whichever key was picked.
      out += "," + csvFigure(table.recordValue(e, s, figure)) + "," + score + "\r\n";
    }
  }
  return out;
}
