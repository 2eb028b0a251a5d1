/*
 * Prints explain as plain text: the enemy, the title, the numbered steps, the worth table and the
 * field to raise first. `steps` and `worth` append to the string explainText has begun, so their
 * order of call is the order on screen. The words and cells come from the shared line helpers;
 * wrapping and column widths are settled here.
 */
#include "explain/text_output.h"

#include "explain/explain_lines.h"
#include "figures/figure_enemy.h"
#include "figures/figure_text.h"

namespace {

// Lines of at most 79 columns, broken at blanks, each after the first
// starting with `indent`.
std::string wrapped(const std::string& text, const std::string& indent) {
  constexpr std::size_t width = 79;
  std::string out;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    // Searching from start + 1 steps over the blank that begins the current word, so each word
    // carries its own leading blank and joining needs no separator.
    std::size_t end = text.find(' ', start + 1);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The second test keeps a line that holds no more than the indent's width from being broken
    // off. A step's number thus stays with its first word, and a word longer than the width runs
    // over instead of leaving an empty line.
    if (line.size() + word.size() > width && line.size() > indent.size()) {
      out += line + "\n";
      line = indent + word.substr(word.front() == ' ' ? 1 : 0);
    } else {
      line += word;
    }
    start = end;
  }
  return out + line + "\n";
}

void steps(std::string& out, const ExplainResult& result) {
  int n = 0;
  for (const ExplainStep& step : explainSteps(result)) {
    const std::string number = std::to_string(++n) + ". ";
    // Continuation lines are indented by the width of the number, 3 blanks for "1. " and 4 for
    // "10. ".
    out += wrapped(number + step.text, std::string(number.size(), ' '));
    for (const std::string& more : step.more) out += wrapped("   " + more, "   ");
  }
}

void worth(std::string& out, const ExplainResult& result) {
  const bool enemy = result.request.enemy.hitPoints.has_value();
  out += "\n" + worthTitle(result) + "\n";
  out += enemy ? "  field    +1 expected  -1 expected  +1 hits-90  -1 hits-90\n"
               : "  field    +1 expected  -1 expected\n";
  for (const std::vector<std::string>& row : worthCells(result).rows) {
    std::string line = "  " + row[0];
    line.resize(9, ' ');
    line += formatted("%12s %12s", row[1].c_str(), row[2].c_str());
    // Cells 3 and 4 are read only with the enemy's hit points known, the same condition that chose
    // the longer heading.
    if (enemy) line += formatted(" %11s %11s", row[3].c_str(), row[4].c_str());
    out += line + "\n";
  }
  out += raiseFirstLine(result) + "\n";
}

}  // namespace

std::string explainText(const ExplainResult& result, const TextStyle& style) {
  const NamedSetUp& named = result.request.setUp;
  std::string out = enemyLines(result.request.enemy, style.utf8Names) +
                    explainTitle(result, shownText(named.name, style.utf8Names, 64)) + "\n\n";
  steps(out, result);
  worth(out, result);
  return out;
}
