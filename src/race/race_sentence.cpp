/*
 * Turns a race's computed figures into the words and table cells that its printers share. Rows,
 * lines, title and sentence are each built afresh from the same result, with no state between
 * them, so they may be called in any order. They rely on the racers and the win chances standing
 * in the same order. Names go in unescaped, which leaves their display to the caller.
 */
#include "race/race_sentence.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "figures/best_of.h"
#include "figures/figure_text.h"

namespace {

// `v` > 0 rounded up to two significant digits.
double upToTwoDigits(double v) {
  // The place value of the second significant digit: for 0.01634 the logarithm's floor is -2, so
  // the scale is 0.001.
  const double scale = std::pow(10.0, std::floor(std::log10(v)) - 1);
  // 16.34 becomes 17, giving 0.017. The factor just below 1 keeps a quotient that rounding has
  // pushed a hair above a whole number, such as 17.000000000000004, from going up to 18.
  return std::ceil(v / scale * (1 - 1e-12)) * scale;
}

// "an" before a number said with a vowel first: eight..., eleven, eighteen
// (and their thousands and millions), else "a".
std::string_view articleFor(std::string_view number) {
  // Counts the leading digits only, so a decimal point or an exponent ends the count; a number of
  // digits alone counts whole.
  const std::size_t digits = std::min(number.find_first_not_of("0123456789"), number.size());
  if (number.starts_with('8')) return "an";
  const bool elevenOrEighteen = number.starts_with("11") || number.starts_with("18");
  // Eleven or eighteen is spoken first only when two digits stand before the groups of three: 11
  // and 11000 (five digits) take "an", while 110 and 1800 take "a".
  return elevenOrEighteen && digits % 3 == 2 ? "an" : "a";
}

// Whom the sentence says they kill: "a 500-hit-point enemy", "an
// 800-hit-point enemy", "troll (500 hit points)".
std::string killedText(const RaceResult& result) {
  const std::string hitPoints = hitPointsText(result.hitPoints());
  if (!result.enemy.name.empty()) return result.enemy.name + " (" + hitPoints + " hit points)";
  return std::string(articleFor(hitPoints)) + " " + hitPoints + "-hit-point enemy";
}

}  // namespace

std::optional<std::string> raceSentence(const RaceResult& result) {
  if (result.racers.size() != 2) return std::nullopt;
  const std::string enemy = killedText(result);
  const Racer& first = result.racers[0];
  const Racer& second = result.racers[1];
  // Without expected rounds every chance is 0, and the usual sentence would report 0 for both
  // set-ups and for the tie.
  if (!result.figures.rounds) {
    return "neither " + first.name + " nor " + second.name + " ever kills " + enemy;
  }
  return first.name + " kills " + enemy + " first in " + percentText(result.figures.wins[0].value) +
         " of fights, " + second.name + " in " + percentText(result.figures.wins[1].value) +
         ", a tie in " + percentText(result.figures.tie.value);
}

std::string accuracyText(double accuracy) {
  // Zero must leave here, as upToTwoDigits takes a logarithm.
  if (!(accuracy > 0)) return "exact";
  return "within " + formatted("%.2g", upToTwoDigits(accuracy * 100)) + " percentage points";
}

std::string raceTitle(const RaceResult& result) {
  return "First to kill an enemy of " + hitPointsText(result.hitPoints()) +
         " hit points, one hit each a round";
}

std::vector<RaceRow> raceRows(const RaceResult& result) {
  const RaceFigures& f = result.figures;
  std::vector<std::optional<double>> wins;
  std::vector<std::optional<double>> hits;
  // A racer that never kills still adds an empty entry, so index i means the same racer in both
  // columns and in the marks drawn from them.
  for (std::size_t i = 0; i < result.racers.size(); ++i) {
    wins.emplace_back(f.wins[i].value);
    hits.push_back(result.racers[i].hitsToKill);
  }
  const std::vector<bool> bestWins = bestOf(wins, Better::higher);
  const std::vector<bool> bestHits = bestOf(hits, Better::lower);
  std::vector<RaceRow> rows;
  for (std::size_t i = 0; i < result.racers.size(); ++i) {
    const std::optional<double>& h = hits[i];
    rows.push_back({result.racers[i].name, percentText(f.wins[i].value), bestWins[i],
                    h ? formatted("%.2f", *h) : std::string(neverWord), bestHits[i]});
  }
  rows.push_back({"Tie", percentText(f.tie.value), false, "", false});
  return rows;
}

std::vector<std::string> raceLines(const RaceResult& result) {
  const RaceFigures& f = result.figures;
  std::vector<std::string> lines;
  if (f.rounds) {
    std::string rounds = "Rounds until the first kill: " + formatted("%.2f", f.rounds->value);
    // Half a unit of the second decimal printed above: a smaller error would hardly show in the
    // figure.
    if (f.rounds->error() >= 0.005) {
      rounds += " (within " + formatted("%.2g", f.rounds->error()) + ")";
    }
    lines.push_back(rounds);
    lines.push_back("Chances " + accuracyText(f.accuracy) + ".");
  } else {
    lines.emplace_back("No set-up ever kills: no hit of any does damage.");
  }
  for (const Racer& r : result.racers) {
    // One racer that never kills is enough for the note, which is added once however many there
    // are.
    if (r.hitsToKill) continue;
    lines.emplace_back(neverNote);
    break;
  }
  return lines;
}
