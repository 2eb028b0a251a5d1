/*
 * Builds allocate's report as one string, from the enemy and headline down to the line on the
 * method. Tables all pass through tableText, which pads cells that splitCells has already turned
 * into text. The levelling part appears only where there are points to spend. result.best must
 * hold at least one split, because its front is read without a test.
 */
#include "allocate/text_output.h"

#include <algorithm>

#include "allocate/allocate_lines.h"
#include "figures/figure_enemy.h"

namespace {

// The cells laid out, every column right-aligned to its widest cell; each
// row goes on with its `after` text where there is one.
std::string tableText(const SplitCells& cells, const std::vector<std::string>& after = {}) {
  std::vector<int> widths(cells.titles.size(), 0);
  auto widen = [&](const std::vector<std::string>& line) {
    // widths has one entry per title, so a row may have fewer cells than there are titles but not
    // more.
    for (std::size_t i = 0; i < line.size(); ++i) {
      widths[i] = std::max(widths[i], static_cast<int>(line[i].size()));
    }
  };
  widen(cells.titles);
  for (const auto& line : cells.rows) widen(line);
  auto lineText = [&](const std::vector<std::string>& line) {
    std::string text = " ";
    for (std::size_t i = 0; i < line.size(); ++i) text += "  " + padLeft(line[i], widths[i]);
    return text;
  };
  std::string out = lineText(cells.titles) + "\n";
  for (std::size_t r = 0; r < cells.rows.size(); ++r) {
    out += lineText(cells.rows[r]);
    // `after` may be shorter than the rows or hold empty strings; such a row ends at its last
    // cell, without the two separating spaces.
    if (r < after.size() && !after[r].empty()) out += "  " + after[r];
    out += "\n";
  }
  return out;
}

std::string frontTable(const AllocateRequest& request, const std::vector<ScoredSplit>& front) {
  const ShownFront shown = shownFront(request, front);
  std::vector<std::string> after;
  for (std::size_t alike : shown.alike) after.push_back(alikeWords(alike));
  std::string out = tableText(splitCells(request, shown.rows), after);
  if (shown.more > 0) out += "  " + moreFrontWords(shown.more) + "\n";
  return out;
}

}  // namespace

std::string allocateText(const AllocateResult& result, const TextStyle& style) {
  const AllocateRequest& request = result.request;
  std::string out = enemyLines(request.enemy, style.utf8Names) +
                    allocateHeadline(request, shownText(request.setUp.name, style.utf8Names, 64)) +
                    "\n\n";
  out += bestSplitLine(result) + "\n";
  out += tableText(splitCells(request, {result.best.front()})) + "\n";
  out += runnersUpLine(result) + "\n";
  // The winner stands first in best, so the runners-up start at the second element. With a winner
  // alone the table would be a bare title row, so it is left out.
  if (result.best.size() > 1) {
    out += tableText(splitCells(request, {result.best.begin() + 1, result.best.end()}));
  }
  out += "\n" + tradeOffLine(request) + "\n";
  out += frontTable(request, result.front) + "\n";
  if (request.points > 0) {
    out += std::string(levellingTitle) + "\n";
    std::vector<std::string> budgets;
    // The index into levels is the budget itself: three levels are labelled 0, 1 and 2 in the
    // "points" column.
    for (std::size_t b = 0; b < result.levels.size(); ++b) budgets.push_back(std::to_string(b));
    out += tableText(splitCells(request, result.levels, "points", budgets));
    for (const std::string& line : levellingLines(result)) out += line + "\n";
    out += "\n";
  }
  out += methodLine(result) + "\n";
  return out;
}
