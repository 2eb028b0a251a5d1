/*
 * Builds the whole document as one JSON tree and turns it into text at the end. Enemies come
 * first, then a record for each pair, then the scores and the best set-ups. The ordered JSON type
 * keeps keys in the order they are inserted, so the order of the assignments is the order of the
 * output.
 */
#include "compare/versus_json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"

std::string versusJson(const VersusTable& table, std::string_view version) {
  using nlohmann::ordered_json;
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["figure"] = std::string(table.figure.key);
  ordered_json enemies = ordered_json::array();
  for (const VersusEnemy& e : table.enemies) {
    // The library reads a braced list of pairs that each start with a string as an object.
    enemies.push_back({{"name", e.name},
                       {"ac", jsonNumber(e.enemy.ac)},
                       {"hp", jsonFigure(e.enemy.hitPoints)},
                       {"weight", jsonFigure(e.weight)}});
  }
  root["enemies"] = std::move(enemies);
  const std::vector<std::string> keys = table.recordKeys();
  const std::string figure(table.figure.key);
  ordered_json records = ordered_json::array();
  for (std::size_t s = 0; s < table.names.size(); ++s) {
    for (std::size_t e = 0; e < table.enemies.size(); ++e) {
      ordered_json record;
      record["set-up"] = table.names[s];
      record["mode"] = std::string(modeName(table.setUps[s].mode));
      record["enemy"] = table.enemies[e].name;
      for (const std::string& key : keys) record[key] = jsonFigure(table.recordValue(e, s, key));
      record["figure"] = jsonFigure(table.recordValue(e, s, figure));
      records.push_back(std::move(record));
    }
  }
  root["records"] = std::move(records);
  // Both start as null and become arrays when there is a score, so the two keys are present either
  // way.
  ordered_json scores = nullptr;
  ordered_json best = nullptr;
  if (table.score) {
    scores = ordered_json::array();
    for (std::size_t s = 0; s < table.names.size(); ++s) {
      scores.push_back(
          {{"set-up", table.names[s]}, {"score", jsonFigure(table.score->values[s].record())}});
    }
    best = ordered_json::array();
    // Level scores give several names here; an empty array means that no score is known.
    for (std::size_t s : table.bestForMix()) best.push_back(table.names[s]);
  }
  root["scores"] = std::move(scores);
  root["best-for-mix"] = std::move(best);
  return jsonDocument(root);
}
