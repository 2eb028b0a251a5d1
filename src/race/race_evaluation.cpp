/*
 * Runs a race in two parallel passes with a serial step between them, because the rounds to read
 * depend on every set-up's distribution. Workers write only to their own index in vectors sized
 * beforehand, so they need no lock.
 */
#include "race/race_evaluation.h"

#include "figures/hit_figures.h"
#include "figures/work_pool.h"

RaceResult runRace(const RaceRequest& request, std::atomic<std::size_t>* done, unsigned threads) {
  RaceResult result;
  result.enemy = request.enemy;
  const std::size_t count = request.setUps.size();
  // Needs the enemy copied above: hitPoints() reads it from the result.
  const FigureRequest figures = killDistributionRequest(result.hitPoints(), count);
  std::vector<std::optional<KillDistribution>> kills(count);
  std::vector<std::string> why(count);
  result.racers.resize(count);
  parallelFor(
      count,
      [&](std::size_t i) {
        Racer& racer = result.racers[i];
        racer.name = request.setUps[i].name;
        racer.setUp = request.setUps[i].setUp;
        kills[i] = killDistribution(racer.setUp, figures, why[i]);
        if (!kills[i] || !request.spread) return;
        // A failure here only leaves `expected` empty; the race goes on.
        if (const auto one = hitFigures(racer.setUp, {}, why[i])) racer.expected = one->expected;
        racer.spread = gameSpread(racer.setUp);
      },
      nullptr, threads);
  std::vector<KillDistribution> distributions;
  for (std::size_t i = 0; i < count; ++i) {
    if (!kills[i]) {
      // Checked in request order, so the set-up named does not depend on thread timing. The race
      // figures stay at their defaults.
      result.failure = result.racers[i].name + ": " + why[i];
      return result;
    }
    result.racers[i].hitsToKill = kills[i]->expected();
    distributions.push_back(std::move(*kills[i]));
  }
  // The chances of each set-up at every round read: its distribution is
  // used by one thread only.
  const std::vector<double> rounds = raceRounds(distributions);
  std::vector<std::vector<KillChanceBounds>> chances(count);
  std::vector<std::optional<double>> expected(count);
  parallelFor(
      count,
      [&](std::size_t i) {
        // Reads only the rounds where this set-up's chances move, then widens them to one entry
        // per race round, as raceFigures indexes them.
        const std::vector<double> read = roundsToRead(distributions[i], rounds);
        chances[i] = chancesAtEvery(rounds, read, distributions[i].withinEach(read));
        expected[i] = distributions[i].expected();
      },
      done, threads);
  result.figures = raceFigures(rounds, chances, expected);
  return result;
}
