#include "compare/versus_csv_output.h"

#include "figures/record_text.h"

namespace {

std::string numberField(const std::optional<double>& v) {
  return v ? shortestNumber(*v) : std::string();
}

}  // namespace

std::string versusCsv(const VersusTable& table) {
  const std::vector<std::string> keys = table.recordKeys();
  std::string out = "set-up,mode,enemy,enemy-ac,enemy-hp,weight";
  for (const std::string& key : keys) out += "," + key;
  out += ",figure,score\r\n";
  const std::string figure(table.figure->key);
  for (std::size_t s = 0; s < table.names.size(); ++s) {
    const CompareValue* score = table.score ? &table.score->values[s] : nullptr;
    const std::string scoreField =
        score != nullptr && score->known() ? shortestNumber(score->number) : std::string();
    for (std::size_t e = 0; e < table.enemies.size(); ++e) {
      const VersusEnemy& enemy = table.enemies[e];
      out += csvField(table.names[s]) + "," + std::string(modeName(table.setUps[s].mode)) + "," +
             csvField(enemy.name) + "," + shortestNumber(static_cast<double>(enemy.enemy.ac)) +
             "," + numberField(enemy.enemy.hitPoints) + "," + numberField(enemy.weight);
      for (const std::string& key : keys) out += "," + numberField(table.recordValue(e, s, key));
      out += "," + numberField(table.recordValue(e, s, figure)) + "," + scoreField + "\r\n";
    }
  }
  return out;
}
