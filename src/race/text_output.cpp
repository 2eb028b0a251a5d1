#include "race/text_output.h"

#include <algorithm>

#include "console/display_width.h"
#include "console/visible_text.h"
#include "figures/best_of.h"
#include "figures/figure_text.h"
#include "race/race_sentence.h"

namespace {

constexpr int leastNameWidth = 12;
constexpr int mostNameWidth = 32;
constexpr int cellWidth = 14;

std::string hitsText(const std::optional<double>& hits) {
  return hits ? formatted("%.2f", *hits) : "never";
}

// A right-aligned figure and the place of its mark.
std::string cell(const std::string& text, bool best, const TextStyle& style) {
  if (best && style.bold()) {
    const std::string blanks(std::max(0, cellWidth - 1 - displayWidth(text)), ' ');
    return blanks + style.marks.boldOn + text + style.marks.plain + " ";
  }
  return padLeft(text, cellWidth - 1) + (best ? "*" : " ");
}

void finish(std::string& out, std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + "\n";
}

}  // namespace

std::string raceText(const RaceResult& result, const TextStyle& style) {
  const RaceFigures& f = result.figures;
  std::string out = "First to kill an enemy of " + hitPointsText(result.enemyHp) +
                    " hit points, one hit each a round\n\n";

  int nameWidth = leastNameWidth;
  for (const Racer& r : result.racers) {
    nameWidth = std::max(nameWidth, displayWidth(terminalText(r.name, style.utf8Names)));
  }
  nameWidth = std::min(
      {nameWidth, mostNameWidth, std::max(leastNameWidth, style.width - 2 * cellWidth - 3)});

  std::vector<std::optional<double>> wins;
  std::vector<std::optional<double>> hits;
  for (std::size_t i = 0; i < result.racers.size(); ++i) {
    wins.emplace_back(f.wins[i].value);
    hits.push_back(result.racers[i].hitsToKill);
  }
  const std::vector<bool> bestWin = bestOf(wins, Better::higher);
  const std::vector<bool> bestHits = bestOf(hits, Better::lower);

  finish(out, std::string(2 + nameWidth, ' ') + padLeft("Kills first", cellWidth - 1) + " " +
                  padLeft("Hits to kill", cellWidth - 1));
  for (std::size_t i = 0; i < result.racers.size(); ++i) {
    const Racer& r = result.racers[i];
    finish(out, "  " + padRight(shownText(r.name, style.utf8Names, nameWidth), nameWidth) +
                    cell(percentText(f.wins[i].value), bestWin[i], style) +
                    cell(hitsText(r.hitsToKill), bestHits[i], style));
  }
  finish(out, "  " + padRight("Tie", nameWidth) + cell(percentText(f.tie.value), false, style));
  out += "\n";

  if (f.rounds) {
    std::string rounds = "Rounds until the first kill: " + formatted("%.2f", f.rounds->value);
    if (f.rounds->error() >= 0.005)
      rounds += " (within " + formatted("%.2g", f.rounds->error()) + ")";
    out += rounds + "\n";
    out += "Chances " + accuracyText(f.accuracy) + ".\n";
  } else {
    out += "No set-up ever kills: no hit of any does damage.\n";
  }
  if (const auto sentence = raceSentence(result)) {
    out += "\n" + terminalText(*sentence, style.utf8Names) + "\n";
  }
  return out;
}
