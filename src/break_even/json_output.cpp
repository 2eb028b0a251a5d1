/*
 * Builds the break-even's JSON document: first what was asked, then both set-ups, then the target,
 * crossings, level stretches and notes. Numbers go through jsonNumber or jsonFigure, and the notes
 * are the very lines breakEvenNotes writes for the text.
 */
#include "break_even/json_output.h"

#include <nlohmann/json.hpp>

#include "break_even/break_even_text.h"
#include "figures/figure_enemy.h"
#include "figures/record_text.h"
#include "figures/set_up_record.h"

std::string breakEvenJson(const BreakEvenResult& result, std::string_view version) {
  using nlohmann::ordered_json;
  const BreakEvenRequest& r = result.request;
  const auto number = [](Single v) { return jsonNumber(v); };
  // ordered_json keeps keys in the order they are added, so moving these statements changes the
  // document's layout.
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["field"] = std::string(fieldName(r.field));
  root["from"] = number(r.from);
  root["to"] = number(r.to);
  root["figure"] = figureName(r.figure);
  root["enemy-hp"] = jsonFigure(r.enemy.hitPoints);
  root["enemy"] = enemyJson(r.enemy);
  ordered_json setUps = ordered_json::array();
  // The order is part of the format: readers tell the set-up whose field varies by its place at
  // the front.
  for (const NamedSetUp* s : {&r.first, &r.second}) {
    ordered_json entry;
    entry["name"] = s->name;
    entry["mode"] = std::string(modeName(s->setUp.mode));
    entry["fields"] = fieldsJson(s->setUp);
    setUps.push_back(std::move(entry));
  }
  root["set-ups"] = std::move(setUps);
  // Where the second set-up has no figure the key stays, with null as its value.
  root["target"] = result.target ? jsonNumber(*result.target) : ordered_json(nullptr);
  const std::string names[] = {r.first.name, r.second.name};
  // Made an array explicitly, so that no crossings print as [] and not as null; `level` below is
  // made the same way.
  ordered_json crossings = ordered_json::array();
  for (const Crossing& c : result.events.crossings) {
    ordered_json entry;
    entry["ahead"] = names[c.ahead];
    entry["behind"] = names[c.behind];
    entry["level-from"] = number(c.levelFrom);
    entry["from"] = number(c.from);
    crossings.push_back(std::move(entry));
  }
  root["crossings"] = std::move(crossings);
  ordered_json level = ordered_json::array();
  for (const LevelStretch& s : result.events.levels) {
    // A list of pairs that each start with a string becomes an object, here {"from": 40, "to":
    // 55}, not a nested array.
    level.push_back({{"from", number(s.from)}, {"to", number(s.to)}});
  }
  root["level"] = std::move(level);
  root["notes"] = breakEvenNotes(result);
  return jsonDocument(root);
}
