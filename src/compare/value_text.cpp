/*
 * Turns one compared value into text and sets that text in a table cell. compareValueText settles
 * missing and overflowed values by their kind, then lets the row's style choose the format.
 * valueCell pads the result to the shared column width and marks the best.
 */
#include "compare/value_text.h"

#include <algorithm>
#include <cmath>

#include "console/display_width.h"
#include "console/number_format.h"
#include "figures/figure_text.h"

namespace {

// The dialogue's text of a number without the blank of its sign position.
std::string dialogueText(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A value that would round to zero is set to 0 first: -0.004 with 2 decimals lies under 0.005 and
// gives "0.00". Text over 12 characters switches to exponent form, so 1234567890.12 becomes
// "1.23457E+09".
std::string fixed(double v, int decimals) {
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.00"
  std::string text = formatted("%.*f", decimals, v);
  if (text.size() > static_cast<std::size_t>(valueWidth)) text = formatted("%.5E", v);
  return text;
}

std::string signedPercent(double v) {
  // Half of the last decimal shown: a smaller change would print as "+0.0%" or "-0.0%".
  if (std::fabs(v) < 0.05) return "0.0%";
  std::string text = formatted("%+.1f%%", v);
  if (text.size() > static_cast<std::size_t>(valueWidth)) text = formatted("%+.3E%%", v);
  return text;
}

}  // namespace

std::string compareValueText(const CompareRow& row, const CompareValue& v) {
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
    case ValueStyle::bound:
      return boundText(v.number);
  }
  return "-";
}

std::string valueCell(const std::string& text, bool best, const TextStyle& style) {
  if (best && style.bold()) {
    // The blanks stay outside the bold marks, and the width is measured on the text alone, so the
    // marks take no columns. The bound of 0 keeps a negative count from turning into a huge string
    // length.
    const std::string blanks(std::max(0, valueWidth - displayWidth(text)), ' ');
    return " " + blanks + style.marks.boldOn + text + style.marks.plain + " ";
  }
  return " " + padLeft(text, valueWidth) + (best ? "*" : " ");
}
