#include "compare/text_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/number_format.h"
#include "console/visible_text.h"

namespace {

constexpr int labelWidth = 18;

std::string format(const char* pattern, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// The dialogue's text of a number without the blank of its sign position.
std::string dialogueText(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string fixed(double v, int decimals) {
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.00"
  std::string text = format("%.*f", decimals, v);
  if (text.size() > static_cast<std::size_t>(valueWidth)) text = format("%.5E", v);
  return text;
}

std::string percent(double p) {
  // Never shows a chance that is not certain as 100%, nor a possible one as 0%.
  if (p < 1 && p >= 0.9995) return ">99.9%";
  if (p > 0 && p < 0.0005) return "<0.1%";
  return format("%.1f%%", 100 * p);
}

std::string signedPercent(double v) {
  if (std::fabs(v) < 0.05) return "0.0%";
  std::string text = format("%+.1f%%", v);
  if (text.size() > static_cast<std::size_t>(valueWidth)) text = format("%+.3E%%", v);
  return text;
}

std::string valueText(const CompareRow& row, const CompareValue& v) {
  using Kind = CompareValue::Kind;
  switch (v.kind) {
    case Kind::none:
      return "-";
    case Kind::overflow:
      return "Overflow";
    default:
      break;
  }
  switch (row.style) {
    case TextStyle::dialogueNumber:
      if (v.kind == Kind::whole) {
        return dialogueText(formatInteger16(static_cast<Integer16>(v.number)));
      }
      return dialogueText(formatSingle(static_cast<Single>(v.number)));
    case TextStyle::decimals:
      return fixed(v.number, v.decimals);
    case TextStyle::percent:
      return percent(v.number);
    case TextStyle::signedPercent:
      return signedPercent(v.number);
    case TextStyle::count:
      return format("%.0f", v.number);
  }
  return "-";
}

std::string padLeft(const std::string& text, std::size_t width, std::size_t shown) {
  return std::string(width > shown ? width - shown : 0, ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Length of the UTF-8 sequence that starts with `lead`; visibleText has
// left only whole, printable sequences and ASCII.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The characters of a name as shown, each one printable piece.
std::vector<std::string> shownCharacters(std::string_view name) {
  const std::string visible = visibleText(name);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < visible.size();) {
    const std::size_t n =
        std::min(sequenceLength(static_cast<unsigned char>(visible[i])), visible.size() - i);
    out.push_back(visible.substr(i, n));
    i += n;
  }
  return out;
}

struct Shown {
  std::string text;
  std::size_t width = 0;  // in characters
};

Shown shown(std::string_view name, std::size_t width) {
  std::vector<std::string> pieces = shownCharacters(name);
  Shown out;
  if (pieces.size() > width) {
    pieces.resize(width > 0 ? width - 1 : 0);
    pieces.emplace_back("~");
  }
  for (const std::string& p : pieces) out.text += p;
  out.width = pieces.size();
  return out;
}

void printBlock(std::string& out, const CompareTable& table, std::size_t from, std::size_t to,
                const TextLayout& layout) {
  const bool bold = !layout.boldOn.empty() && !layout.boldOff.empty();
  // Each column: a blank, the value right-aligned, the mark's place.
  auto cell = [&](const std::string& text, std::size_t width, bool best) {
    std::string c = " " + padLeft(text, valueWidth, width);
    if (best && bold) {
      c = " " + std::string(valueWidth > width ? valueWidth - width : 0, ' ') + layout.boldOn +
          text + layout.boldOff;
    }
    return c + (best && !bold ? "*" : " ");
  };
  auto finish = [&](std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  };

  std::string names(labelWidth, ' ');
  std::string modes(labelWidth, ' ');
  for (std::size_t i = from; i < to; ++i) {
    const Shown n = shown(table.names[i], valueWidth);
    names += cell(n.text, n.width, false);
    const std::string mode(modeName(table.setUps[i].mode));
    modes += cell(mode, mode.size(), false);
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
          out += "Against " + format("%.10g", *table.enemyHp) + " hit points\n";
          break;
        case FigureGroup::vsFirst:
          break;
      }
    }
    const bool indented = row.group != FigureGroup::vsFirst;
    std::string line = padRight((indented ? "  " : "") + row.label, labelWidth);
    for (std::size_t i = from; i < to; ++i) {
      const std::string text = valueText(row, row.values[i]);
      line += cell(text, text.size(), row.isBest(i));
    }
    finish(line);
  }
}

}  // namespace

std::size_t setUpsSideBySide(int width) {
  // The labels' column, then per set-up a blank, the value and the mark.
  const int fit = (width - labelWidth) / (valueWidth + 2);
  return static_cast<std::size_t>(std::clamp(fit, 1, setUpsPerBlock));
}

std::string shownName(std::string_view name, std::size_t width) { return shown(name, width).text; }

std::string compareText(const CompareTable& table, const TextLayout& layout) {
  std::string out;
  const std::size_t count = table.names.size();
  const std::size_t perBlock = setUpsSideBySide(layout.width);
  for (std::size_t from = 0; from < count; from += perBlock) {
    if (from > 0) out += "\n";
    printBlock(out, table, from, std::min(count, from + perBlock), layout);
  }
  return out;
}
