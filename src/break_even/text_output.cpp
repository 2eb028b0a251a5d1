#include "break_even/text_output.h"

#include "break_even/break_even_text.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

std::string breakEvenText(const BreakEvenResult& result, const TextStyle& style) {
  const BreakEvenRequest& r = result.request;
  const std::string field(fieldName(r.field));
  std::string out = terminalText(breakEvenTitle(result), style.utf8Names) + "\n";
  out += terminalText(r.second.name, style.utf8Names) + ": " + figureText(result.target, r.figure) +
         "; " + field + " from " + valueText(r.from) + " to " + valueText(r.to) + "\n\n";
  for (const std::string& note : breakEvenNotes(result)) {
    out += terminalText(note, style.utf8Names) + "\n";
  }
  return out;
}
