/*
 * Prints a map as a Markdown table under its title, with x values across and y values down. Cells
 * hold the figure for one set-up, or the name of the best one for several.
 */
#include "maps/markdown_output.h"

#include "figures/figure_text.h"
#include "figures/markdown_table.h"
#include "maps/map_chart.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_cells.h"

std::string mapMarkdown(const MapResult& result) {
  MarkdownTable table;
  table.header.push_back(std::string(fieldName(result.y.field)) + " \\ " +
                         std::string(fieldName(result.x.field)));
  for (Single x : result.x.values) table.header.push_back(valueText(x));
  const bool several = result.series.size() > 1;
  // Names are aligned left and figures right; the first column holds y values and is right-aligned
  // in both cases.
  table.align.assign(table.header.size(), several ? ColumnAlign::left : ColumnAlign::right);
  table.align.front() = ColumnAlign::right;
  const std::size_t columns = result.x.values.size();
  bool never = false;
  for (std::size_t row = 0; row < result.y.values.size(); ++row) {
    std::vector<MarkdownCell> cells{{valueText(result.y.values[row])}};
    for (std::size_t column = 0; column < columns; ++column) {
      const std::size_t cell = row * columns + column;
      if (several) {
        const int best = result.best[cell];
        // The test for noSetUpAhead must come before the cast, since -1 would turn into a huge
        // index.
        cells.push_back({best == noSetUpAhead
                             ? "none ahead"
                             : result.series[static_cast<std::size_t>(best)].name});
        continue;
      }
      const std::string text = figureText(result.series.front().figures[cell], result.figure);
      // Remembers whether any cell shows the word, so that the note explaining it follows the
      // table once, and only when needed.
      never = never || text == neverWord;
      cells.push_back({text});
    }
    table.rows.push_back(std::move(cells));
  }
  std::string text = markdownParagraph(mapTitle(result)) + "\n" + markdownTable(table);
  if (never) text += "\n" + markdownParagraph(neverNote);
  return text;
}
