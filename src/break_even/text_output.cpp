#include "break_even/text_output.h"

#include "break_even/break_even_text.h"
#include "console/visible_text.h"

std::string breakEvenText(const BreakEvenResult& result, const TextStyle& style) {
  std::string out = terminalText(breakEvenTitle(result), style.utf8Names) + "\n";
  out += terminalText(breakEvenTarget(result), style.utf8Names) + "\n\n";
  for (const std::string& note : breakEvenNotes(result)) {
    out += terminalText(note, style.utf8Names) + "\n";
  }
  return out;
}
