/*
 * Lays the table out for a terminal. versusText splits the columns into blocks that fit the width,
 * and printBlock writes each block with its own headings and a line for each set-up. The score
 * counts as one more column after the enemies, so it wraps like the others. The sentence about the
 * mix is built apart from the table because the Markdown printer uses it too.
 */
#include "compare/versus_text_output.h"

#include "compare/compare_cells.h"
#include "console/visible_text.h"
#include "figures/figure_text.h"
#include "setups/set_up_text.h"

namespace {

constexpr int labelWidth = 18;
// Each column: its figures, right-aligned, as wide as "For the mix".
constexpr int valueWidth = 12;
// The blocks are split by this width while markedCell writes the cells, so the two must agree.
constexpr int cellWidth = 1 + valueWidth + 1;

void finish(std::string& out, std::string line) {
  // For a line of blanks alone the search gives npos, and adding 1 wraps it to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + "\n";
}

// The columns [from, to): enemies, then the score at index enemies.size().
void printBlock(std::string& out, const VersusTable& table, std::size_t from, std::size_t to,
                const TextStyle& style) {
  const std::size_t enemies = table.enemies.size();
  const auto plain = [&](const std::string& text) {
    return markedCell(text, valueWidth, false, style);
  };
  // Looks at all the enemies, not just this block's, so that blocks with enemies have the same
  // heading lines.
  bool anyHitPoints = false;
  for (const VersusEnemy& e : table.enemies) anyHitPoints = anyHitPoints || e.enemy.hitPoints;

  std::string names(labelWidth, ' ');
  std::string acs = padRight("  Armour class", labelWidth);
  std::string hps = padRight("  Hit points", labelWidth);
  std::string weights = padRight("  Weight", labelWidth);
  for (std::size_t c = from; c < to; ++c) {
    if (c == enemies) {
      names += plain("For the mix");
      continue;
    }
    const VersusEnemy& e = table.enemies[c];
    names += plain(shownText(e.name, style.utf8Names, valueWidth));
    acs += plain(valueText(e.enemy.ac));
    hps += plain(e.enemy.hitPoints ? hitPointsText(*e.enemy.hitPoints) : "-");
    weights += plain(table.share(c) ? percentText(*table.share(c)) : "");
  }
  finish(out, names);
  // A block that holds the score alone has no enemy to describe, so just its name line is printed.
  if (from < enemies) {
    finish(out, acs);
    if (anyHitPoints) finish(out, hps);
    if (table.score) finish(out, weights);
  }
  out += "\n";
  for (std::size_t s = 0; s < table.names.size(); ++s) {
    // Cut to 17 columns, a long name still leaves a blank before the first cell.
    std::string line =
        padRight(shownText(table.names[s], style.utf8Names, labelWidth - 1), labelWidth);
    for (std::size_t c = from; c < to; ++c) {
      const CompareRow& row = c == enemies ? *table.score : table.column(c);
      line += markedCell(cellText(row, row.values[s]), valueWidth, row.isBest(s), style);
    }
    finish(out, line);
  }
}

std::string namesText(const VersusTable& table, const std::vector<std::size_t>& which) {
  std::string text;
  for (std::size_t i = 0; i < which.size(); ++i) {
    // Three names read "a, b and c", two read "a and b".
    if (i > 0) text += i + 1 == which.size() ? " and " : ", ";
    text += table.names[which[i]];
  }
  return text;
}

}  // namespace

std::string bestForMixLine(const VersusTable& table) {
  if (!table.score) return {};
  const std::vector<std::size_t> best = table.bestForMix();
  if (best.empty()) {
    return "For this mix: no set-up has " + std::string(table.figure.phrase) +
           " against every enemy";
  }
  // The set-ups named share the best score, so the first one's text serves for all.
  return "For this mix: " + namesText(table, best) + ", " +
         cellText(*table.score, table.score->values[best.front()]) + " " +
         std::string(table.figure.phrase);
}

std::string versusText(const VersusTable& table, const TextStyle& style) {
  std::string out = table.column(0).label + " against each enemy\n\n";
  const std::size_t columns = table.enemies.size() + (table.score ? 1 : 0);
  const std::vector<int> widths(columns, cellWidth);
  for (const auto& [from, to] : columnBlocks(widths, labelWidth, style.width)) {
    if (from > 0) out += "\n";
    printBlock(out, table, from, to, style);
  }
  // The line carries the names as given, so they are made fit for the terminal here rather than in
  // bestForMixLine.
  if (table.score) out += "\n" + terminalText(bestForMixLine(table), style.utf8Names) + "\n";
  return out;
}
