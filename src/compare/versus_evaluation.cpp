/*
 * Works out the figures of each set-up and enemy pair in parallel, then looks for a failure and
 * builds the table on the calling thread.
 */
#include "compare/versus_evaluation.h"

#include "errors/run_time_error.h"
#include "figures/work_pool.h"

VersusResult runVersus(const VersusRequest& request, std::atomic<std::size_t>* done,
                       unsigned threads) {
  const std::size_t setUps = request.setUps.size();
  const std::size_t enemies = request.enemies.size();
  // The grid has its full size before the work starts, so each item writes a slot of its own and
  // nothing is reallocated.
  std::vector<std::vector<SetUpFigures>> figures(enemies, std::vector<SetUpFigures>(setUps));
  if (threads == 0) threads = versusThreads(request);
  parallelFor(
      setUps * enemies,
      [&](std::size_t item) {
        // With 3 set-ups, item 7 is enemy 2 and set-up 1.
        const std::size_t e = item / setUps;
        const std::size_t s = item % setUps;
        const Enemy& enemy = request.enemies[e].enemy;
        SetUpFigures& f = figures[e][s];
        try {
          f.exact = hitFigures(againstEnemy(request.setUps[s].setUp, enemy),
                               versusFigureRequest(request, enemy), f.why);
        } catch (const ProgramEnd&) {
          // The exception ends here as a reason kept with its pair, and the other pairs still run.
          f.why = "its hits overflow";
        }
      },
      done, threads);
  VersusResult result;
  // Searching in grid order makes the reported pair independent of which thread finished first.
  for (std::size_t e = 0; e < enemies && result.failure.empty(); ++e) {
    for (std::size_t s = 0; s < setUps && result.failure.empty(); ++s) {
      if (figures[e][s].exact) continue;
      result.failure =
          request.setUps[s].name + " against " + request.enemies[e].name + ": " + figures[e][s].why;
    }
  }
  result.table = versusTable(request, figures);
  return result;
}
