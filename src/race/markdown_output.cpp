/*
 * Lays out the race in reading order: enemy, title, table, closing lines, then the quotable
 * sentence if there is one.
 */
#include "race/markdown_output.h"

#include "figures/figure_enemy.h"
#include "figures/markdown_table.h"
#include "race/race_sentence.h"

std::string raceMarkdown(const RaceResult& result) {
  MarkdownTable table;
  table.header = {"", "Kills first", "Hits to kill"};
  table.align = {ColumnAlign::left, ColumnAlign::right, ColumnAlign::right};
  for (const RaceRow& r : raceRows(result)) {
    // Each figure travels with its own flag for being the column's best, so several rows can be
    // marked.
    table.rows.push_back({{r.name}, {r.wins, r.bestWins}, {r.hits, r.bestHits}});
  }
  // Whom they fight, as the text says it first.
  std::string text = enemyMarkdown(result.enemy) + markdownParagraph(raceTitle(result)) + "\n" +
                     markdownTable(table);
  for (const std::string& line : raceLines(result)) text += "\n" + markdownParagraph(line);
  if (const auto sentence = raceSentence(result)) text += "\n" + markdownParagraph(*sentence);
  return text;
}
