#include "compare/text_output.h"

#include <algorithm>
#include <cmath>

#include "console/display_width.h"
#include "console/number_format.h"
#include "console/text_columns.h"
#include "console/visible_text.h"
#include "figures/figure_text.h"

namespace {

constexpr int labelWidth = 18;
// Each set-up's column: a blank, the value right-aligned, the mark's place.
constexpr int cellWidth = 1 + valueWidth + 1;

// The dialogue's text of a number without the blank of its sign position.
std::string dialogueText(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string fixed(double v, int decimals) {
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.00"
  std::string text = formatted("%.*f", decimals, v);
  if (text.size() > static_cast<std::size_t>(valueWidth)) text = formatted("%.5E", v);
  return text;
}

std::string signedPercent(double v) {
  if (std::fabs(v) < 0.05) return "0.0%";
  std::string text = formatted("%+.1f%%", v);
  if (text.size() > static_cast<std::size_t>(valueWidth)) text = formatted("%+.3E%%", v);
  return text;
}

// Whole numbers from one to another, "7 to 9" (where that fits, else
// "7..9"); one number where they are the same.
std::string rangeText(const CompareValue& v) {
  const auto end = [](double n) {
    return std::isinf(n) ? std::string("Overflow")
                         : dialogueText(formatInteger16(static_cast<Integer16>(n)));
  };
  if (v.number == v.upper) return end(v.number);
  const std::string text = end(v.number) + " to " + end(v.upper);
  return text.size() <= static_cast<std::size_t>(valueWidth) ? text
                                                             : end(v.number) + ".." + end(v.upper);
}

std::string valueText(const CompareRow& row, const CompareValue& v) {
  using Kind = CompareValue::Kind;
  switch (v.kind) {
    case Kind::none:
      return "-";
    case Kind::overflow:
      return "Overflow";
    case Kind::range:
      return rangeText(v);
    default:
      break;
  }
  switch (row.style) {
    case ValueStyle::dialogueNumber:
      if (v.kind == Kind::whole) {
        return dialogueText(formatInteger16(static_cast<Integer16>(v.number)));
      }
      return dialogueText(formatSingle(static_cast<Single>(v.number)));
    case ValueStyle::decimals:
      return fixed(v.number, v.decimals);
    case ValueStyle::percent:
      return percentText(v.number);
    case ValueStyle::signedPercent:
      return signedPercent(v.number);
    case ValueStyle::count:
      return formatted("%.0f", v.number);
    case ValueStyle::range:
      break;
    case ValueStyle::bound:
      return boundText(v.number);
  }
  return "-";
}

void printBlock(std::string& out, const CompareTable& table, std::size_t from, std::size_t to,
                const TextStyle& style) {
  const bool bold = style.bold();
  auto cell = [&](const std::string& text, bool best) {
    if (best && bold) {
      const std::string blanks(std::max(0, valueWidth - displayWidth(text)), ' ');
      return " " + blanks + style.marks.boldOn + text + style.marks.plain + " ";
    }
    return " " + padLeft(text, valueWidth) + (best ? "*" : " ");
  };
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
          out += "Against " + hitPointsText(*table.enemyHp) + " hit points\n";
          break;
        case FigureGroup::vsFirst:
          break;
      }
    }
    const bool indented = row.group != FigureGroup::vsFirst;
    std::string line = padRight((indented ? "  " : "") + row.label, labelWidth);
    for (std::size_t i = from; i < to; ++i) {
      line += cell(valueText(row, row.values[i]), row.isBest(i));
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
  std::string out;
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
