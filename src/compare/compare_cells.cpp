/*
 * Turns the records of a compare table into the words a reader sees. cellText is the centre: the
 * summary quotes its cells, and the notes search them for the words that stand for no figure, so
 * table, notes and summary agree. It settles the kind of a value first and looks at the row's
 * style only for a plain number. The functions work from their arguments alone and keep no state
 * between calls.
 */
#include "compare/compare_cells.h"

#include <algorithm>
#include <cmath>

#include "console/display_width.h"
#include "console/number_format.h"
#include "console/suggestions.h"
#include "figures/figure_text.h"
#include "setups/set_up_text.h"

namespace {

constexpr int widest = 12;  // a figure in more columns is written with an exponent

constexpr std::string_view notKnown = "-";
constexpr std::string_view noBaseline = "n/a";

// The dialogue's text of a number without the blank of its sign position.
std::string dialogueText(std::string text) {
  // Drops one leading blank, so " 12" becomes "12"; "-12" has its sign there and stays whole.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string fixed(double v, int decimals) {
  // The limit is half a unit of the last decimal: with 2 decimals, -0.004 is below 0.005 and is
  // written "0.00".
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.00"
  std::string text = formatted("%.*f", decimals, v);
  // 1234567890.12 takes 13 characters and becomes "1.23457E+09".
  if (text.size() > static_cast<std::size_t>(widest)) text = formatted("%.5E", v);
  return text;
}

std::string signedPercent(double v) {
  // Anything smaller would round to "+0.0%" or "-0.0%", a sign with no difference behind it.
  if (std::fabs(v) < 0.05) return "0.0%";
  std::string text = formatted("%+.1f%%", v);
  // The sign and the percent sign count too: "+123456789.0%" has 13 characters and becomes
  // "+1.235E+08%".
  if (text.size() > static_cast<std::size_t>(widest)) text = formatted("%+.3E%%", v);
  return text;
}

// Compares the finished text of each cell, so `word` must be spelled exactly as cellText writes
// it.
bool shows(const CompareTable& table, std::string_view word) {
  for (const CompareRow& row : table.rows) {
    for (const CompareValue& v : row.values) {
      if (cellText(row, v) == word) return true;
    }
  }
  return false;
}

// The set-ups whose figure in `row` is the row's best, and the best figure.
std::vector<std::size_t> bestOfRow(const CompareRow& row) {
  std::vector<std::size_t> best;
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    if (row.isBest(i)) best.push_back(i);
  }
  return best;
}

std::string namesOf(const CompareTable& table, const std::vector<std::size_t>& which) {
  std::vector<std::string> names;
  for (std::size_t i : which) names.push_back(table.names[i]);
  return nameList(names);
}

std::string bestExpected(const CompareTable& table) {
  // The row is used without a test, so the table must have an "expected" row, and with at least
  // one value.
  const CompareRow& row = *table.row("expected");
  const std::vector<std::size_t> best = bestOfRow(row);
  // No best is read as no set-up standing out, so the first cell speaks for all of them.
  if (best.empty()) {
    return "expected: all level at " + cellText(row, row.values.front());
  }
  const double top = row.values[best.front()].number;
  // The next best: the highest of the others.
  std::optional<std::size_t> next;
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    // Values that aren't known are passed over: their number means nothing in a comparison.
    if (std::find(best.begin(), best.end(), i) != best.end() || !row.values[i].known()) continue;
    // The strict comparison keeps the earlier set-up when two share second place.
    if (!next || row.values[i].number > row.values[*next].number) next = i;
  }
  std::string text = "best expected: " + namesOf(table, best);
  if (best.size() > 1) return text + ", level at " + cellText(row, row.values[best.front()]);
  if (!next) return text;
  const double second = row.values[*next].number;
  // A percentage over 0 would divide by zero, so the best figure itself is given. Otherwise 31.1
  // against 20 gives 11.1 / 20 * 100, "+55.5%".
  if (second <= 0) return text + ", " + cellText(row, row.values[best.front()]) + " (the others 0)";
  return text + ", " + signedPercent((top - second) / second * 100) + " over " + table.names[*next];
}

std::string fastestKill(const CompareTable& table) {
  const CompareRow* row = table.row("hits-90");
  // Without this row there is nothing to say; compareSummary leaves the empty text out.
  if (row == nullptr) return {};
  const std::vector<std::size_t> best = bestOfRow(*row);
  if (!best.empty()) {
    return "fastest kill: " + namesOf(table, best) + ", " +
           cellText(*row, row->values[best.front()]) + " hits for 90%";
  }
  const CompareValue& first = row->values.front();
  if (first.known()) return "fastest kill: all level, " + cellText(*row, first) + " hits for 90%";
  // The enemy is called never killed only if every set-up says so; one value of another kind gives
  // the plain "none".
  for (const CompareValue& v : row->values) {
    if (v.kind != CompareValue::Kind::never) return "fastest kill: none";
  }
  return "fastest kill: none, the enemy is never killed";
}

// Whole numbers from one to another, "7 to 9" (where that fits, else
// "7..9"); one number where they are the same.
std::string rangeText(const CompareValue& v) {
  const auto end = [](double n) {
    // Infinity is caught before the cast, since converting it to an integer is undefined.
    return std::isinf(n) ? std::string("Overflow")
                         : dialogueText(formatInteger16(static_cast<Integer16>(n)));
  };
  if (v.number == v.upper) return end(v.number);
  const std::string text = end(v.number) + " to " + end(v.upper);
  // "12345 to 12350" has 14 characters, too many, so it is written "12345..12350", which has
  // exactly 12.
  return text.size() <= 12 ? text : end(v.number) + ".." + end(v.upper);
}

}  // namespace

std::string cellText(const CompareRow& row, const CompareValue& v) {
  using Kind = CompareValue::Kind;
  switch (v.kind) {
    case Kind::none:
      return std::string(notKnown);
    case Kind::never:
      return std::string(neverWord);
    case Kind::incomparable:
      return std::string(noBaseline);
    case Kind::overflow:
      return "Overflow";
    case Kind::range:
      return rangeText(v);
    default:
      break;
  }
  switch (row.style) {
    case ValueStyle::dialogueNumber:
      // The dialogue writes whole numbers and singles by different rules, so the kind picks the
      // formatter.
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
    // A real range was answered by its kind above; any other value in such a row is shown as "-".
    case ValueStyle::range:
      break;
  }
  return std::string(notKnown);
}

std::string markedCell(const std::string& text, int width, bool best, const TextStyle& style) {
  // The padding is measured on the bare text and stays outside the marks, as the bold codes take
  // no columns. "12.50" in width 8 takes 10 columns with either mark. max keeps an overlong text
  // from asking for a negative count of blanks.
  if (best && style.bold()) {
    return " " + std::string(std::max(0, width - displayWidth(text)), ' ') + style.marks.boldOn +
           text + style.marks.plain + " ";
  }
  return " " + padLeft(text, width) + (best ? "*" : " ");
}

std::string groupTitle(const CompareTable& table, FigureGroup group) {
  switch (group) {
    case FigureGroup::game:
      return "Game estimate, 10000 hits";
    case FigureGroup::exact:
      return "Exact figures of one hit";
    case FigureGroup::kill:
      return "Against " + hitPointsText(table.enemy.hitPoints.value_or(0)) + " hit points";
    case FigureGroup::vsBaseline:
      break;
  }
  return {};
}

std::string inputText(const CompareTable& table, std::size_t i, SetUpField field) {
  const SetUp& setUp = table.setUps[i];
  // The mode is asked first, so a field it doesn't have is left blank and its stored value isn't
  // shown.
  return modeHasField(setUp.mode, field) ? valueText(setUp[field]) : std::string();
}

std::vector<std::string> compareNotes(const CompareTable& table) {
  std::vector<std::string> notes;
  if (shows(table, neverWord)) notes.emplace_back(neverNote);
  // What the "-" of a set-up without exact figures means.
  for (std::size_t i = 0; i < table.noExact.size(); ++i) {
    // An empty reason means that the set-up has its exact figures. noExact runs parallel to names.
    if (!table.noExact[i].empty()) notes.push_back(table.names[i] + ": " + table.noExact[i]);
  }
  if (shows(table, noBaseline)) {
    notes.push_back(std::string(noBaseline) + ": " + table.names[table.baseline] +
                    " does no damage to compare with");
  }
  return notes;
}

std::vector<std::string> compareSummary(const CompareTable& table) {
  // One set-up has nothing to be compared with. This also keeps the helpers from calling front()
  // on a row without values.
  if (table.names.size() < 2) return {};
  std::vector<std::string> parts{bestExpected(table)};
  if (std::string kill = fastestKill(table); !kill.empty()) parts.push_back(std::move(kill));
  return parts;
}

std::string summaryLine(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "; ") + part;
  return line;
}
