#include "race/race_sentence.h"

#include <cmath>

#include "figures/figure_text.h"

namespace {

// `v` > 0 rounded up to two significant digits.
double upToTwoDigits(double v) {
  const double scale = std::pow(10.0, std::floor(std::log10(v)) - 1);
  return std::ceil(v / scale * (1 - 1e-12)) * scale;
}

}  // namespace

std::optional<std::string> raceSentence(const RaceResult& result) {
  if (result.racers.size() != 2) return std::nullopt;
  const std::string enemy = "a " + hitPointsText(result.enemyHp) + "-hit-point enemy";
  const Racer& first = result.racers[0];
  const Racer& second = result.racers[1];
  if (!result.figures.rounds) {
    return "neither " + first.name + " nor " + second.name + " ever kills " + enemy;
  }
  return first.name + " kills " + enemy + " first in " + percentText(result.figures.wins[0].value) +
         " of fights, " + second.name + " in " + percentText(result.figures.wins[1].value) +
         ", a tie in " + percentText(result.figures.tie.value);
}

std::string accuracyText(double accuracy) {
  if (!(accuracy > 0)) return "exact";
  return "within " + formatted("%.2g", upToTwoDigits(accuracy * 100)) + " percentage points";
}
