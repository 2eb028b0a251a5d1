/*
 * Builds the table column by column for its header and row by row for its body, then puts a title
 * above it. Enemies fill the first columns, and a score, where there is one, adds a last column, a
 * weights row and a closing line.
 */
#include "compare/versus_markdown_output.h"

#include "compare/compare_cells.h"
#include "compare/versus_text_output.h"
#include "figures/figure_text.h"
#include "figures/markdown_table.h"
#include "setups/set_up_text.h"

std::string versusMarkdown(const VersusTable& table) {
  const std::size_t enemies = table.enemies.size();
  MarkdownTable out;
  // The names of the set-ups stand under this empty heading.
  out.header.emplace_back();
  out.align.push_back(ColumnAlign::left);
  for (const VersusEnemy& e : table.enemies) {
    out.header.push_back(e.name);
    out.align.push_back(ColumnAlign::right);
  }
  if (table.score) {
    out.header.emplace_back("For the mix");
    out.align.push_back(ColumnAlign::right);
  }
  std::vector<MarkdownCell> acs{{"Armour class"}};
  std::vector<MarkdownCell> hps{{"Hit points"}};
  std::vector<MarkdownCell> weights{{"Weight"}};
  for (std::size_t e = 0; e < enemies; ++e) {
    const Enemy& enemy = table.enemies[e].enemy;
    acs.push_back({valueText(enemy.ac)});
    hps.push_back({enemy.hitPoints ? hitPointsText(*enemy.hitPoints) : "-"});
    weights.push_back({table.share(e) ? percentText(*table.share(e)) : ""});
  }
  out.rows.push_back(std::move(acs));
  out.rows.push_back(std::move(hps));
  // Without weights the cells of this row are blank, so the row is left out.
  if (table.score) out.rows.push_back(std::move(weights));
  for (std::size_t s = 0; s < table.names.size(); ++s) {
    std::vector<MarkdownCell> row{{table.names[s]}};
    // The index runs one past the enemies to reach the score: with 2 enemies, 0 and 1 are enemies
    // and 2 is the score. The break comes before the score is dereferenced.
    for (std::size_t e = 0; e <= enemies; ++e) {
      if (e == enemies && !table.score) break;
      const CompareRow& column = e == enemies ? *table.score : table.column(e);
      row.push_back({cellText(column, column.values[s]), column.isBest(s)});
    }
    out.rows.push_back(std::move(row));
  }
  std::string text =
      markdownParagraph(table.column(0).label + " against each enemy") + "\n" + markdownTable(out);
  if (table.score) text += "\n" + markdownParagraph(bestForMixLine(table));
  return text;
}
