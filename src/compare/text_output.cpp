#include "compare/text_output.h"

#include <algorithm>
#include <cmath>

#include "compare/value_text.h"
#include "console/text_columns.h"
#include "console/visible_text.h"
#include "figures/figure_text.h"

namespace {

constexpr int labelWidth = 18;

void printBlock(std::string& out, const CompareTable& table, std::size_t from, std::size_t to,
                const TextStyle& style) {
  auto cell = [&](const std::string& text, bool best) { return valueCell(text, best, style); };
  auto finish = [&](std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  };

  std::string names(labelWidth, ' ');
  std::string modes(labelWidth, ' ');
  for (std::size_t i = from; i < to; ++i) {
    names += cell(shownText(table.names[i], style.utf8Names, valueWidth), false);
    modes += cell(std::string(modeName(table.setUps[i].mode)), false);
  }
  finish(names);
  finish(modes);

  std::optional<FigureGroup> group;
  for (const CompareRow& row : table.rows) {
    if (row.group != group) {
      group = row.group;
      out += "\n";
      switch (row.group) {
        case FigureGroup::game:
          out += "Game estimate, 10000 hits\n";
          break;
        case FigureGroup::exact:
          out += "Exact figures of one hit\n";
          break;
        case FigureGroup::kill:
          out += "Against " + hitPointsText(*table.enemy.hitPoints) + " hit points\n";
          break;
        case FigureGroup::vsFirst:
          break;
      }
    }
    const bool indented = row.group != FigureGroup::vsFirst;
    std::string line = padRight((indented ? "  " : "") + row.label, labelWidth);
    for (std::size_t i = from; i < to; ++i) {
      line += cell(compareValueText(row, row.values[i]), row.isBest(i));
    }
    finish(line);
  }
}

}  // namespace

std::size_t setUpsSideBySide(int width) {
  const std::vector<int> columns(setUpsPerBlock, cellWidth);
  return columnBlocks(columns, labelWidth, width, setUpsPerBlock).front().second;
}

std::string shownName(std::string_view name, std::size_t width) {
  return shownText(name, true, static_cast<int>(width));
}

std::string compareText(const CompareTable& table, const TextStyle& style) {
  std::string out = enemyLines(table.enemy, style.utf8Names);
  const std::vector<int> columns(table.names.size(), cellWidth);
  for (const auto& [from, to] : columnBlocks(columns, labelWidth, style.width, setUpsPerBlock)) {
    if (from > 0) out += "\n";
    printBlock(out, table, from, to, style);
  }
  // What the "-" of a set-up without exact figures means.
  bool first = true;
  for (std::size_t i = 0; i < table.noExact.size(); ++i) {
    if (table.noExact[i].empty()) continue;
    if (first) out += "\n";
    first = false;
    out += terminalText(table.names[i], style.utf8Names) + ": " + table.noExact[i] + "\n";
  }
  return out;
}
