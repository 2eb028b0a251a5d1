#include "compare/json_output.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Whole numbers as integers, the way the fields were most likely typed; the
// value read back is the same double either way.
ordered_json number(double v) {
  if (std::trunc(v) == v && std::fabs(v) < 0x1p53 && !(v == 0 && std::signbit(v))) {
    return static_cast<std::int64_t>(v);
  }
  return v;
}

ordered_json valueJson(const CompareValue& v) {
  return v.known() ? number(v.number) : ordered_json(nullptr);
}

ordered_json overflowJson(const CompareTable& table, std::size_t i) {
  const CompareRow* average = table.row("game-average");
  const CompareRow* largest = table.row("game-largest");
  if (average == nullptr || average->values[i].kind != CompareValue::Kind::overflow) {
    return nullptr;
  }
  return largest->values[i].kind == CompareValue::Kind::overflow ? "hit" : "average";
}

}  // namespace

std::string compareJson(const CompareTable& table, std::string_view version) {
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["enemy-hp"] = table.enemyHp ? number(*table.enemyHp) : ordered_json(nullptr);
  ordered_json setUps = ordered_json::array();
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    const SetUp& setUp = table.setUps[i];
    ordered_json entry;
    entry["name"] = table.names[i];
    entry["mode"] = std::string(modeName(setUp.mode));
    ordered_json fields = ordered_json::object();
    for (SetUpField field : fieldsOf(setUp.mode)) {
      fields[std::string(fieldName(field))] = number(static_cast<double>(setUp[field]));
    }
    entry["fields"] = fields;
    ordered_json game = ordered_json::object();
    ordered_json exact = ordered_json::object();
    ordered_json kill = table.enemyHp ? ordered_json::object() : ordered_json(nullptr);
    for (const CompareRow& row : table.rows) {
      const ordered_json value = valueJson(row.values[i]);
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
        case FigureGroup::vsFirst:
          break;
      }
    }
    game["game-overflow"] = overflowJson(table, i);
    entry["game"] = game;
    entry["exact"] = exact;
    entry["kill"] = kill;
    entry["vs-first"] = valueJson(table.row("vs-first")->values[i]);
    setUps.push_back(entry);
  }
  root["set-ups"] = setUps;
  // Names are UTF-8 already; anything else is replaced rather than refused.
  return root.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}
