/*
 * Joins the enemy's lines, the title, the target and the notes of one break-even into a single
 * string, with a blank line setting the notes apart from what precedes them.
 */
#include "break_even/text_output.h"

#include "break_even/break_even_text.h"
#include "console/visible_text.h"
#include "figures/figure_enemy.h"

std::string breakEvenText(const BreakEvenResult& result, const TextStyle& style) {
  std::string out = enemyLines(result.request.enemy, style.utf8Names) +
                    terminalText(breakEvenTitle(result), style.utf8Names) + "\n";
  out += terminalText(breakEvenTarget(result), style.utf8Names) + "\n\n";
  for (const std::string& note : breakEvenNotes(result)) {
    out += terminalText(note, style.utf8Names) + "\n";
  }
  return out;
}
