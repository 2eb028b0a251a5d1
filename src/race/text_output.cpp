/*
 * Lays out a race as a table for the terminal, with its title above and its closing lines below.
 * The rows are made first, because the name column is sized from all of them before the header is
 * written. Widths are measured in display columns on the names as they will be shown, not in
 * bytes.
 */
#include "race/text_output.h"

#include <algorithm>

#include "console/display_width.h"
#include "console/visible_text.h"
#include "figures/figure_enemy.h"
#include "figures/figure_text.h"
#include "race/race_sentence.h"

namespace {

constexpr int leastNameWidth = 12;
constexpr int mostNameWidth = 32;
constexpr int cellWidth = 14;

// A right-aligned figure and the place of its mark.
std::string cell(const std::string& text, bool best, const TextStyle& style) {
  // The bold codes take no column on screen, so the padding is counted from the bare text; the
  // closing blank stands where the star would, and both forms fill 14 columns.
  if (best && style.bold()) {
    const std::string blanks(std::max(0, cellWidth - 1 - displayWidth(text)), ' ');
    return blanks + style.marks.boldOn + text + style.marks.plain + " ";
  }
  return padLeft(text, cellWidth - 1) + (best ? "*" : " ");
}

void finish(std::string& out, std::string line) {
  // For a line of blanks alone the search gives npos, and adding 1 wraps to 0, so the whole line
  // is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + "\n";
}

}  // namespace

std::string raceText(const RaceResult& result, const TextStyle& style) {
  std::string out = enemyLines(result.enemy, style.utf8Names) + raceTitle(result) + "\n\n";
  const std::vector<RaceRow> rows = raceRows(result);
  int nameWidth = leastNameWidth;
  for (const RaceRow& r : rows) {
    nameWidth = std::max(nameWidth, displayWidth(terminalText(r.name, style.utf8Names)));
  }
  // Two cells, the indent of 2 and one spare column come off the width: 50 columns leave 19 for
  // names, while 40 would leave 9 and get the least, 12.
  nameWidth = std::min(
      {nameWidth, mostNameWidth, std::max(leastNameWidth, style.width - 2 * cellWidth - 3)});
  finish(out, std::string(2 + nameWidth, ' ') + padLeft("Kills first", cellWidth - 1) + " " +
                  padLeft("Hits to kill", cellWidth - 1));
  for (const RaceRow& r : rows) {
    finish(out, "  " + padRight(shownText(r.name, style.utf8Names, nameWidth), nameWidth) +
                    cell(r.wins, r.bestWins, style) + cell(r.hits, r.bestHits, style));
  }
  out += "\n";
  for (const std::string& line : raceLines(result)) out += line + "\n";
  if (const auto sentence = raceSentence(result)) {
    out += "\n" + terminalText(*sentence, style.utf8Names) + "\n";
  }
  return out;
}
