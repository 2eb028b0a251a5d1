/*
 * Builds explain's JSON as one ordered object, whose keys come out in the order they are assigned
 * here. Each top-level key is assigned whatever the mode or the enemy, so a reader can count on
 * finding it. The values are taken from the finished result; only the field to raise first is
 * picked here, from the sorted worth list.
 */
#include "explain/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"

namespace {

using nlohmann::ordered_json;

ordered_json rollJson(const RollRange& r) {
  ordered_json o;
  o["low"] = jsonNumber(r.low);
  o["high"] = jsonNumber(r.high);
  o["mean"] = jsonNumber(r.mean);
  o["even"] = r.even;
  return o;
}

}  // namespace

std::string explainJson(const ExplainResult& result, const std::string& version) {
  const HitSteps& h = result.steps;
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = version;
  root["name"] = result.request.setUp.name;
  root["mode"] = std::string(modeName(h.setUp.mode));
  // Made an object from the start, because a default ordered_json is null until something is put
  // in it. Only the fields of the set-up's mode are listed.
  ordered_json fields = ordered_json::object();
  for (SetUpField f : fieldsOf(h.setUp.mode))
    fields[std::string(fieldName(f))] = jsonNumber(h.setUp[f]);
  root["fields"] = fields;
  root["enemy-hp"] = jsonFigure(result.request.enemy.hitPoints);
  root["enemy"] = enemyJson(result.request.enemy);
  root["strength-bonus"] = jsonNumber(h.inputs.strengthBonus);
  // Null, not 0, outside bow mode, so that a bonus that plays no part cannot be mistaken for one
  // worked out as 0.
  root["agility-bonus"] = h.setUp.mode == Mode::bow ? jsonNumber(h.inputs.agilityBonus) : nullptr;
  root["rolled-damage"] = rollJson(h.rolled);
  // The library turns a braced list into an object when each element is a pair that starts with a
  // string. An element of another shape would make the whole list an array.
  root["base-damage"] = {{"low", jsonNumber(h.lowestBase)}, {"high", jsonNumber(h.highestBase)}};
  root["blow-roll"] = rollJson(h.blow);
  root["piercing-roll"] = rollJson(h.pierce);
  root["effective-ac"] = {{"low", jsonNumber(h.lowestAc)},
                          {"high", jsonNumber(h.highestAc)},
                          {"mean", jsonNumber(h.meanAc)},
                          {"all-pierced", jsonNumber(h.acGoneChance)}};
  root["zero"] = {{"chance", jsonNumber(h.figures.zeroChance)},
                  {"largest-base", jsonFigure(h.largestZeroBase)},
                  {"lowest-ac", jsonFigure(h.lowestZeroAc)}};
  const HitFigures& f = h.figures;
  root["damage"] = {{"expected", jsonNumber(f.expected)},
                    {"sd", jsonNumber(f.sd)},
                    {"smallest", jsonNumber(f.smallest)},
                    {"largest", jsonNumber(f.largest)},
                    {"p5", jsonNumber(f.p5)},
                    {"p50", jsonNumber(f.p50)},
                    {"p95", jsonNumber(f.p95)}};
  // The kill figures are optional; without them the key is still written, as null, rather than
  // left out.
  if (f.kill) {
    auto hits = [](const std::optional<double>& v) { return jsonFigure(v); };
    root["kill"] = {{"hits-to-kill", jsonFigure(f.kill->hitsToKill)},
                    {"hits-50", hits(f.kill->hits50)},
                    {"hits-90", hits(f.kill->hits90)},
                    {"hits-99", hits(f.kill->hits99)}};
  } else {
    root["kill"] = nullptr;
  }
  // An explicit array, so that an empty list would print as [] and not null. The entries keep the
  // order of result.worth, which raiseFirst below relies on as well.
  ordered_json worth = ordered_json::array();
  for (const FieldWorth& w : result.worth) {
    worth.push_back({{"field", std::string(fieldName(w.field))},
                     {"plus-one-expected", jsonNumber(w.moreExpected)},
                     {"minus-one-expected", jsonNumber(w.lessExpected)},
                     {"plus-one-hits-90", jsonFigure(w.moreHits90)},
                     {"minus-one-hits-90", jsonFigure(w.lessHits90)}});
  }
  root["worth"] = worth;
  const std::optional<FieldWorth> first = raiseFirst(result.worth);
  // The explicit ordered_json gives both arms of the conditional a JSON type; with a bare
  // std::string the null arm would have to convert to a string.
  root["raise-first"] = first ? ordered_json(std::string(fieldName(first->field))) : nullptr;
  return jsonDocument(root);
}
