/*
 * Lays the sweep out as a table turned the other way from the data: result.series holds points per
 * set-up, while the rows here gather one point from each set-up at the same value. Title and enemy
 * note go before the table, sweep and crossing notes after it.
 */
#include "sweep/markdown_output.h"

#include "figures/best_of.h"
#include "figures/markdown_table.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_cells.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_crossings.h"

std::string sweepMarkdown(const SweepResult& result) {
  MarkdownTable table;
  table.header.emplace_back(fieldName(result.range.field));
  for (const SweepSeries& series : result.series) table.header.push_back(series.name);
  table.align.assign(table.header.size(), ColumnAlign::right);
  for (std::size_t v = 0; v < result.range.values.size(); ++v) {
    std::vector<std::optional<double>> figures;
    // Needs a point in every series for each value of the range.
    for (const SweepSeries& series : result.series) figures.push_back(series.points[v].figure);
    // Ranked on the raw figures, not on their rounded text, so two cells that read alike can
    // differ in bold.
    const std::vector<bool> best = bestOf(figures, betterOf(result.figure));
    std::vector<MarkdownCell> row{{rowValueText(result, v)}};
    for (std::size_t s = 0; s < figures.size(); ++s) {
      row.push_back({figureText(figures[s], result.figure), best[s]});
    }
    table.rows.push_back(std::move(row));
  }
  std::string text = markdownParagraph(sweepTitle(result)) + "\n";
  if (const std::string note = enemyReplacedNote(result.enemy); !note.empty()) {
    text += markdownParagraph(note) + "\n";
  }
  text += markdownTable(table);
  for (const std::string& note : sweepNotes(result)) text += "\n" + markdownParagraph(note);
  for (const std::string& note : crossingNotes(result)) text += "\n" + markdownParagraph(note);
  return text;
}
