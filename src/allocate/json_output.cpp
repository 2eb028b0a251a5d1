/*
 * Builds one JSON document from an allocate result: first the request, then the splits, then the
 * buying order and how the search went. Every split goes through splitJson, so the best, the
 * runners-up, the trade-off and the levels have the same shape. The ordered_json type keeps keys
 * as inserted, so the order of the statements is the order of the output.
 */
#include "allocate/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"

namespace {

using nlohmann::ordered_json;

// The split must hold a value for each field of the request, in the same order. The points are
// summed here because a level's budget can be below the request's.
ordered_json splitJson(const AllocateRequest& request, const ScoredSplit& s) {
  ordered_json entry;
  ordered_json points = ordered_json::object();
  std::int64_t budget = 0;
  for (std::size_t i = 0; i < request.fields.size(); ++i) {
    points[std::string(fieldName(request.fields[i]))] = s.split[i];
    budget += s.split[i];
  }
  entry["points"] = budget;
  entry["split"] = points;
  entry["goal"] = jsonFigure(figureRecord(s.score.goal, request.goal));
  entry["expected"] = jsonNumber(s.score.expected);
  entry["zero-chance"] = jsonNumber(s.score.zeroChance);
  entry["hits-90"] = jsonFigure(s.score.hits90);
  return entry;
}

ordered_json splitsJson(const AllocateRequest& request, std::span<const ScoredSplit> rows) {
  ordered_json list = ordered_json::array();
  for (const ScoredSplit& s : rows) list.push_back(splitJson(request, s));
  return list;
}

}  // namespace

std::string allocateJson(const AllocateResult& result, const std::string& version) {
  const AllocateRequest& request = result.request;
  const SetUp& setUp = request.setUp.setUp;
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = version;
  ordered_json entry;
  entry["name"] = request.setUp.name;
  entry["mode"] = std::string(modeName(setUp.mode));
  ordered_json values = ordered_json::object();
  // These are the values before any points are added.
  for (SetUpField field : fieldsOf(setUp.mode)) {
    values[std::string(fieldName(field))] = jsonNumber(setUp[field]);
  }
  entry["fields"] = values;
  root["set-up"] = entry;
  root["points"] = request.points;
  ordered_json fields = ordered_json::array();
  for (SetUpField f : request.fields) fields.push_back(std::string(fieldName(f)));
  root["fields"] = fields;
  root["goal"] = figureName(request.goal);
  root["enemy-hp"] = jsonFigure(request.enemy.hitPoints);
  root["enemy"] = enemyJson(request.enemy);
  root["best"] = splitJson(request, result.best.front());
  // With no runners-up this is an empty list; result.best itself must hold at least one split.
  root["runners-up"] = splitsJson(request, std::span(result.best).subspan(1));
  root["trade-off"] = splitsJson(request, result.front);
  root["levels"] = splitsJson(request, result.levels);
  ordered_json order = ordered_json::array();
  for (SetUpField f : buyingOrder(result)) order.push_back(std::string(fieldName(f)));
  root["buying-order"] = order;
  // Null where there is no budget at which to re-spend.
  root["re-spend-at"] = result.respend ? ordered_json(*result.respend) : ordered_json(nullptr);
  root["search"] = result.bounded ? "bounded" : "every split";
  root["scored"] = result.scored;
  return jsonDocument(root);
}
