#include "race/race_evaluation.h"

#include "figures/hit_figures.h"
#include "figures/work_pool.h"

RaceResult runRace(const RaceRequest& request, std::atomic<std::size_t>* done, unsigned threads) {
  RaceResult result;
  result.enemyHp = request.enemyHp;
  const std::size_t count = request.setUps.size();
  std::vector<std::optional<KillDistribution>> kills(count);
  std::vector<std::string> why(count);
  result.racers.resize(count);
  parallelFor(
      count,
      [&](std::size_t i) {
        Racer& racer = result.racers[i];
        racer.name = request.setUps[i].name;
        racer.setUp = request.setUps[i].setUp;
        kills[i] = killDistribution(racer.setUp, request.enemyHp, why[i]);
        if (!kills[i] || !request.spread) return;
        if (const auto figures = hitFigures(racer.setUp, {}, why[i])) {
          racer.expected = figures->expected;
        }
        racer.spread = gameSpread(racer.setUp);
      },
      done, threads);
  std::vector<KillDistribution> distributions;
  for (std::size_t i = 0; i < count; ++i) {
    if (!kills[i]) {
      result.failure = result.racers[i].name + ": " + why[i];
      return result;
    }
    result.racers[i].hitsToKill = kills[i]->expected();
    result.racers[i].killBound = kills[i]->bound();
    distributions.push_back(std::move(*kills[i]));
  }
  result.figures = raceFigures(distributions);
  return result;
}
