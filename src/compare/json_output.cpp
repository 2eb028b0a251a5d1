#include "compare/json_output.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "compare/csv_output.h"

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

// nlohmann-json writes a double with Grisu2, which now and then takes a digit
// more than needed; every number with a fraction or an exponent is written
// again as the shortest text that reads back to the same double.
std::string withShortestNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() &&
           std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) {
      ++end;
    }
    const std::string token = text.substr(i, end - i);
    if (token.find_first_of(".eE") == std::string::npos) {
      out += token;
    } else {
      out += shortestNumber(std::strtod(token.c_str(), nullptr));
    }
    i = end - 1;
  }
  return out;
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
  return withShortestNumbers(root.dump(2, ' ', false, ordered_json::error_handler_t::replace)) +
         "\n";
}
