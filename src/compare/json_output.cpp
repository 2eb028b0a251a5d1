/*
 * Builds one JSON document from the table, with an entry per set-up whose rows are sorted into
 * objects by their group. The ordered JSON type keeps members in the order they are first
 * assigned, so the order of the statements and of the table's rows is the order in the output.
 */
#include "compare/json_output.h"

#include <nlohmann/json.hpp>

#include "figures/record_text.h"
#include "figures/set_up_record.h"

namespace {

using nlohmann::ordered_json;

ordered_json overflowJson(const CompareTable& table, std::size_t i) {
  const CompareRow* average = table.row("game-average");
  const CompareRow* largest = table.row("game-largest");
  if (average == nullptr || average->values[i].kind != CompareValue::Kind::overflow) {
    // Becomes a JSON null, so the member is present even when nothing overflowed.
    return nullptr;
  }
  return largest->values[i].kind == CompareValue::Kind::overflow ? "hit" : "average";
}

}  // namespace

std::string compareJson(const CompareTable& table, std::string_view version) {
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  const std::optional<double>& hitPoints = table.enemy.hitPoints;
  root["enemy-hp"] = jsonFigure(hitPoints);
  root["enemy"] = enemyJson(table.enemy);
  root["baseline"] = table.names.empty() ? std::string() : table.names[table.baseline];
  ordered_json setUps = ordered_json::array();
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    const SetUp& setUp = table.setUps[i];
    ordered_json entry;
    entry["name"] = table.names[i];
    entry["mode"] = std::string(modeName(setUp.mode));
    entry["fields"] = fieldsJson(setUp);
    ordered_json game = ordered_json::object();
    ordered_json exact = ordered_json::object();
    // Stays null without hit points: assigning a key would turn it into an object, but the table
    // has no kill rows in that case.
    ordered_json kill = hitPoints ? ordered_json::object() : ordered_json(nullptr);
    for (const CompareRow& row : table.rows) {
      // A range has no single number to record, so the spread is written as an object; without one
      // the row's value is of kind none and comes out as null.
      const ordered_json value = row.style == ValueStyle::range && table.spreads[i]
                                     ? spreadJson(*table.spreads[i])
                                     : jsonFigure(row.values[i].record());
      switch (row.group) {
        case FigureGroup::game:
          game[row.key] = value;
          break;
        case FigureGroup::exact:
          exact[row.key] = value;
          break;
        case FigureGroup::kill:
          kill[row.key] = value;
          break;
        case FigureGroup::vsBaseline:
          // Left out of the groups because it is written below as a member of the entry itself.
          break;
      }
    }
    // Added after the loop, which places it behind the game figures taken from the rows.
    game["game-overflow"] = overflowJson(table, i);
    entry["game"] = game;
    entry["exact"] = exact;
    entry["kill"] = kill;
    entry["vs-baseline"] = jsonFigure(table.row("vs-baseline")->values[i].record());
    setUps.push_back(entry);
  }
  root["set-ups"] = setUps;
  return jsonDocument(root);
}
