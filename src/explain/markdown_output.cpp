/*
 * Lays the shared steps and worth cells out as two Markdown tables, with the enemy and the title
 * before the first, the worth title between them and the field to raise first at the end.
 */
#include "explain/markdown_output.h"

#include "explain/explain_lines.h"
#include "figures/figure_enemy.h"
#include "figures/markdown_table.h"

std::string explainMarkdown(const ExplainResult& result) {
  MarkdownTable steps;
  steps.header = {"step", "how it is worked out"};
  steps.align = {ColumnAlign::right, ColumnAlign::left};
  int n = 0;
  for (const ExplainStep& step : explainSteps(result)) {
    // The joiner depends on the text as it stands so far: "a:" with "b" and "c" becomes "a: b; c".
    // back() needs a step text that is not empty.
    std::string text = step.text;
    // "...: from 10 to 25", or a sentence that goes on after "; ".
    for (const std::string& more : step.more) text += (text.back() == ':' ? " " : "; ") + more;
    steps.rows.push_back({{std::to_string(++n)}, {std::move(text)}});
  }
  const WorthCells cells = worthCells(result);
  MarkdownTable worth;
  worth.header = cells.titles;
  // Number columns align right, and the first, the field's name, is then set back to left; front()
  // needs at least one title.
  worth.align.assign(cells.titles.size(), ColumnAlign::right);
  worth.align.front() = ColumnAlign::left;
  for (const std::vector<std::string>& row : cells.rows) {
    std::vector<MarkdownCell> line;
    for (const std::string& cell : row) line.push_back({cell});
    worth.rows.push_back(std::move(line));
  }
  return enemyMarkdown(result.request.enemy) +
         markdownParagraph(explainTitle(result, result.request.setUp.name)) + "\n" +
         markdownTable(steps) + "\n" + markdownParagraph(worthTitle(result)) + "\n" +
         markdownTable(worth) + "\n" + markdownParagraph(raiseFirstLine(result));
}
