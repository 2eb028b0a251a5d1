/*
 * Writes a set-up and its game spread as CSV headings, CSV cells and JSON objects. Headings and
 * cells walk the same sequence, the field numbers or spreadParts, so a heading and its value share
 * a position; a change to one walk must be made to the other.
 */
#include "figures/set_up_record.h"

#include "figures/record_text.h"

namespace {

struct SpreadPart {
  const char* key;
  RunAverage GameSpread::*average;
};

// The order here is the order of the CSV columns and of the JSON keys after the two counts.
constexpr SpreadPart spreadParts[] = {
    {"lowest", &GameSpread::lowest},
    {"p5", &GameSpread::low},
    {"p95", &GameSpread::high},
    {"highest", &GameSpread::highest},
};

}  // namespace

std::vector<std::string> fieldColumns() {
  std::vector<std::string> columns;
  for (int f = 0; f < setUpFieldCount; ++f) {
    columns.emplace_back(fieldName(static_cast<SetUpField>(f)));
  }
  return columns;
}

std::vector<std::string> fieldCells(const SetUp& setUp) {
  std::vector<std::string> cells;
  for (int f = 0; f < setUpFieldCount; ++f) {
    const auto field = static_cast<SetUpField>(f);
    // A field the mode lacks still takes a cell, or later values would slide under the wrong
    // headings.
    cells.push_back(modeHasField(setUp.mode, field) ? shortestNumber(setUp[field]) : std::string());
  }
  return cells;
}

nlohmann::ordered_json fieldsJson(const SetUp& setUp) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // Keys name the values here, so fields outside the mode are simply left out.
  for (SetUpField field : fieldsOf(setUp.mode)) {
    fields[std::string(fieldName(field))] = jsonNumber(setUp[field]);
  }
  return fields;
}

std::vector<std::string> spreadColumns() {
  std::vector<std::string> columns{"game-spread-runs", "game-spread-overflows"};
  for (const SpreadPart& part : spreadParts)
    columns.push_back(std::string("game-spread-") + part.key);
  return columns;
}

std::vector<std::string> spreadCells(const GameSpread& spread) {
  std::vector<std::string> cells{std::to_string(spread.runs), std::to_string(spread.overflows)};
  for (const SpreadPart& part : spreadParts) {
    const RunAverage& a = spread.*part.average;
    // Tests whether an average is present, not its value: an average of 0 is written as "0".
    cells.push_back(a ? std::to_string(*a) : std::string());
  }
  return cells;
}

nlohmann::ordered_json spreadJson(const GameSpread& spread) {
  nlohmann::ordered_json out;
  out["runs"] = spread.runs;
  out["overflows"] = spread.overflows;
  for (const SpreadPart& part : spreadParts) {
    const RunAverage& a = spread.*part.average;
    out[part.key] = a ? nlohmann::ordered_json(*a) : nlohmann::ordered_json(nullptr);
  }
  return out;
}
