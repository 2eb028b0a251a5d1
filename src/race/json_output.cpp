/*
 * Builds the race as one JSON tree and hands it to the shared document writer. The tree is an
 * ordered_json, which keeps members in the order they are first assigned, so the order of the
 * statements here is the order a reader of the output sees.
 */
#include "race/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/figure_enemy.h"
#include "figures/record_text.h"
#include "figures/set_up_record.h"
#include "race/race_sentence.h"

namespace {

using nlohmann::ordered_json;

// `name` is the key of the middle figure: "chance" for wins and the tie, "expected" for the
// rounds.
ordered_json bounded(const BoundedFigure& f, const char* name) {
  ordered_json out;
  out[name] = jsonNumber(f.value);
  out["low"] = jsonNumber(f.low);
  out["high"] = jsonNumber(f.high);
  return out;
}

}  // namespace

std::string raceJson(const RaceResult& result, std::string_view version) {
  const RaceFigures& f = result.figures;
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["enemy-hp"] = jsonNumber(result.hitPoints());
  root["enemy"] = enemyJson(result.enemy);
  ordered_json setUps = ordered_json::array();
  // Racers and wins are parallel lists, matched by index.
  for (std::size_t i = 0; i < result.racers.size(); ++i) {
    const Racer& r = result.racers[i];
    ordered_json entry;
    entry["name"] = r.name;
    entry["mode"] = std::string(modeName(r.setUp.mode));
    entry["fields"] = fieldsJson(r.setUp);
    entry["wins"] = bounded(f.wins[i], "chance");
    entry["hits-to-kill"] = r.hitsToKill ? jsonNumber(*r.hitsToKill) : ordered_json(nullptr);
    // Without the spread both keys are left out; with it, an expected damage that could not be
    // worked out is null.
    if (r.spread) {
      entry["expected"] = r.expected ? jsonNumber(*r.expected) : ordered_json(nullptr);
      entry["game-spread"] = spreadJson(*r.spread);
    }
    setUps.push_back(std::move(entry));
  }
  root["set-ups"] = std::move(setUps);
  root["tie"] = bounded(f.tie, "chance");
  root["rounds"] = f.rounds ? bounded(*f.rounds, "expected") : ordered_json(nullptr);
  root["accuracy"] = jsonNumber(f.accuracy);
  const auto sentence = raceSentence(result);
  root["sentence"] = sentence ? ordered_json(*sentence) : ordered_json(nullptr);
  return jsonDocument(root);
}
