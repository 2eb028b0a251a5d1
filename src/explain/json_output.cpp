#include "explain/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"

namespace {

using nlohmann::ordered_json;

ordered_json single(Single v) { return jsonNumber(static_cast<double>(v)); }
ordered_json optionalNumber(const std::optional<double>& v) {
  return v ? jsonNumber(*v) : ordered_json(nullptr);
}
ordered_json optionalSingle(const std::optional<Single>& v) {
  return v ? single(*v) : ordered_json(nullptr);
}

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
  ordered_json fields = ordered_json::object();
  for (SetUpField f : fieldsOf(h.setUp.mode))
    fields[std::string(fieldName(f))] = single(h.setUp[f]);
  root["fields"] = fields;
  root["enemy-hp"] = optionalNumber(result.request.enemyHp);
  root["strength-bonus"] = single(h.inputs.strengthBonus);
  root["agility-bonus"] = h.setUp.mode == Mode::bow ? single(h.inputs.agilityBonus) : nullptr;
  root["rolled-damage"] = rollJson(h.rolled);
  root["base-damage"] = {{"low", single(h.lowestBase)}, {"high", single(h.highestBase)}};
  root["blow-roll"] = rollJson(h.blow);
  root["piercing-roll"] = rollJson(h.pierce);
  root["effective-ac"] = {{"low", single(h.lowestAc)},
                          {"high", single(h.highestAc)},
                          {"mean", jsonNumber(h.meanAc)},
                          {"all-pierced", jsonNumber(h.acGoneChance)}};
  root["zero"] = {{"chance", jsonNumber(h.figures.zeroChance)},
                  {"largest-base", optionalSingle(h.largestZeroBase)},
                  {"lowest-ac", optionalSingle(h.lowestZeroAc)}};
  const HitFigures& f = h.figures;
  root["damage"] = {{"expected", jsonNumber(f.expected)},
                    {"sd", jsonNumber(f.sd)},
                    {"smallest", single(f.smallest)},
                    {"largest", single(f.largest)},
                    {"p5", single(f.p5)},
                    {"p50", single(f.p50)},
                    {"p95", single(f.p95)}};
  if (f.kill) {
    auto hits = [](const std::optional<double>& v) { return optionalNumber(v); };
    root["kill"] = {{"hits-to-kill", optionalNumber(f.kill->hitsToKill)},
                    {"hits-50", hits(f.kill->hits50)},
                    {"hits-90", hits(f.kill->hits90)},
                    {"hits-99", hits(f.kill->hits99)}};
  } else {
    root["kill"] = nullptr;
  }
  ordered_json worth = ordered_json::array();
  for (const FieldWorth& w : result.worth) {
    worth.push_back({{"field", std::string(fieldName(w.field))},
                     {"plus-one-expected", jsonNumber(w.moreExpected)},
                     {"minus-one-expected", jsonNumber(w.lessExpected)},
                     {"plus-one-hits-90", optionalNumber(w.moreHits90)},
                     {"minus-one-hits-90", optionalNumber(w.lessHits90)}});
  }
  root["worth"] = worth;
  const std::optional<FieldWorth> first = raiseFirst(result.worth);
  root["raise-first"] = first ? ordered_json(std::string(fieldName(first->field))) : nullptr;
  return jsonDocument(root);
}
