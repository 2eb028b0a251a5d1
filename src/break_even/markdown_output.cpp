#include "break_even/markdown_output.h"

#include "break_even/break_even_text.h"
#include "figures/figure_enemy.h"
#include "figures/markdown_table.h"

std::string breakEvenMarkdown(const BreakEvenResult& result) {
  // Whom the figures are against, as the text says it first.
  std::string text = enemyMarkdown(result.request.enemy) +
                     markdownParagraph(breakEvenTitle(result)) + "\n" +
                     markdownParagraph(breakEvenTarget(result));
  for (const std::string& note : breakEvenNotes(result)) text += "\n" + markdownParagraph(note);
  return text;
}
