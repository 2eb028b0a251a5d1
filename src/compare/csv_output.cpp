/*
 * Writes the table as one header record and one record per set-up, both built by walking the same
 * rows in the same order. Some rows take more than one column, so each special case in the header
 * loop has its twin in the data loop, and changing one alone would shift the cells under the wrong
 * names.
 */
#include "compare/csv_output.h"

#include <vector>

#include "figures/set_up_record.h"

namespace {

constexpr std::string_view lineEnd = "\r\n";

std::string overflowField(const CompareTable& table, std::size_t i) {
  const CompareRow* average = table.row("game-average");
  const CompareRow* largest = table.row("game-largest");
  // The average is looked at first because it overflows in both cases; the largest hit then tells
  // which. An overflowed average beside a largest hit of 12 gives "average".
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
  for (std::string& c : fieldColumns()) header.push_back(std::move(c));
  for (const CompareRow& row : table.rows) {
    if (row.style == ValueStyle::range) {
      for (std::string& c : spreadColumns()) header.push_back(std::move(c));
      continue;
    }
    header.push_back(row.key);
    if (row.key == "game-smallest") header.emplace_back("game-overflow");
  }
  std::string out;
  addRow(out, header);
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    const SetUp& setUp = table.setUps[i];
    std::vector<std::string> fields{csvText(table.names[i]), std::string(modeName(setUp.mode))};
    if (enemy) fields.push_back(csvText(enemyField(table.enemy)));
    for (std::string& c : fieldCells(setUp)) fields.push_back(std::move(c));
    for (const CompareRow& row : table.rows) {
      if (row.style == ValueStyle::range) {
        // A set-up without a spread still fills as many empty cells as there are spread columns,
        // which keeps the later figures under their headings.
        const std::vector<std::string> cells =
            table.spreads[i] ? spreadCells(*table.spreads[i])
                             : std::vector<std::string>(spreadColumns().size());
        fields.insert(fields.end(), cells.begin(), cells.end());
        continue;
      }
      // record() gives nothing for each kind without a number, so never, incomparable and overflow
      // look alike here; only the game's overflow is told apart, by the extra column.
      fields.push_back(csvFigure(row.values[i].record()));
      if (row.key == "game-smallest") fields.push_back(overflowField(table, i));
    }
    addRow(out, fields);
  }
  return out;
}
