/*
 * Lays an allocate result out as Markdown, alternating sentences and tables. The words and cells
 * come from allocate_lines.h, and tableOf turns cells into a table, so this code decides only the
 * order and which blocks are left out. The trade-off is folded by shownFront first, and its counts
 * travel beside the rows as the `after` column.
 */
#include "allocate/markdown_output.h"

#include <algorithm>

#include "allocate/allocate_lines.h"
#include "figures/figure_enemy.h"
#include "figures/markdown_table.h"

namespace {

// The cells as a table, every column right-aligned; a last column of
// `after` where any row has one.
std::string tableOf(const SplitCells& cells, const std::vector<std::string>& after = {}) {
  MarkdownTable table;
  table.header = cells.titles;
  // The extra column appears only if some text is not empty, so a trade-off with nothing folded
  // has no blank column.
  const bool more = std::any_of(after.begin(), after.end(),
                                [](const std::string& text) { return !text.empty(); });
  if (more) table.header.emplace_back("alike");
  table.align.assign(cells.titles.size(), ColumnAlign::right);
  if (more) table.align.push_back(ColumnAlign::left);
  for (std::size_t r = 0; r < cells.rows.size(); ++r) {
    std::vector<MarkdownCell> row;
    for (const std::string& cell : cells.rows[r]) row.push_back({cell});
    // A row without an entry in `after` still gets a cell, which keeps it as long as the header.
    if (more) row.push_back({r < after.size() ? after[r] : ""});
    table.rows.push_back(std::move(row));
  }
  return markdownTable(table);
}

}  // namespace

std::string allocateMarkdown(const AllocateResult& result) {
  const AllocateRequest& request = result.request;
  auto paragraph = [](const std::string& text) { return markdownParagraph(text) + "\n"; };
  std::string out =
      enemyMarkdown(request.enemy) + paragraph(allocateHeadline(request, request.setUp.name)) +
      paragraph(bestSplitLine(result)) + tableOf(splitCells(request, {result.best.front()})) +
      "\n" + paragraph(runnersUpLine(result));
  // A lone best split has no runners-up, and its sentence then stands without a table.
  if (result.best.size() > 1) {
    out += tableOf(splitCells(request, {result.best.begin() + 1, result.best.end()})) + "\n";
  }
  const ShownFront shown = shownFront(request, result.front);
  std::vector<std::string> alike;
  for (std::size_t n : shown.alike) alike.push_back(alikeWords(n));
  out += paragraph(tradeOffLine(request)) + tableOf(splitCells(request, shown.rows), alike) + "\n";
  if (shown.more > 0) out += paragraph(moreFrontWords(shown.more));
  if (request.points > 0) {
    std::vector<std::string> budgets;
    // The index in result.levels is the budget, so row 0 is labelled 0.
    for (std::size_t b = 0; b < result.levels.size(); ++b) budgets.push_back(std::to_string(b));
    out += paragraph(std::string(levellingTitle)) +
           tableOf(splitCells(request, result.levels, "points", budgets)) + "\n";
    for (const std::string& line : levellingLines(result)) out += paragraph(line);
  }
  return out + markdownParagraph(methodLine(result));
}
