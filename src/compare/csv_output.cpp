#include "compare/csv_output.h"

#include <vector>

namespace {

constexpr std::string_view lineEnd = "\r\n";

std::string overflowField(const CompareTable& table, std::size_t i) {
  const CompareRow* average = table.row("game-average");
  const CompareRow* largest = table.row("game-largest");
  if (average == nullptr || average->values[i].kind != CompareValue::Kind::overflow) return "";
  return largest->values[i].kind == CompareValue::Kind::overflow ? "hit" : "average";
}

// `fields` written already as CSV fields.
void addRow(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += fields[i];
  }
  out += lineEnd;
}

}  // namespace

std::string compareCsv(const CompareTable& table) {
  const bool enemy = table.enemy.given();
  std::vector<std::string> header{"name", "mode"};
  if (enemy) header.emplace_back("enemy");
  for (int f = 0; f < setUpFieldCount; ++f) {
    header.emplace_back(fieldName(static_cast<SetUpField>(f)));
  }
  for (const CompareRow& row : table.rows) {
    header.push_back(row.key);
    if (row.key == "game-smallest") header.emplace_back("game-overflow");
  }
  std::string out;
  addRow(out, header);
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    const SetUp& setUp = table.setUps[i];
    std::vector<std::string> fields{csvText(table.names[i]), std::string(modeName(setUp.mode))};
    if (enemy) fields.push_back(csvText(enemyField(table.enemy)));
    for (int f = 0; f < setUpFieldCount; ++f) {
      const auto field = static_cast<SetUpField>(f);
      fields.push_back(modeHasField(setUp.mode, field) ? shortestNumber(setUp[field])
                                                       : std::string());
    }
    for (const CompareRow& row : table.rows) {
      fields.push_back(csvFigure(row.values[i].record()));
      if (row.key == "game-smallest") fields.push_back(overflowField(table, i));
    }
    addRow(out, fields);
  }
  return out;
}
