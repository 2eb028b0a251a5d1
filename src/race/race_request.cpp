#include "race/race_request.h"

#include "console/text_columns.h"
#include "figures/figures_cost.h"
#include "figures/kill_distribution.h"

namespace {

// The work of a set-up in the race, in its kill figures' (measured on the
// race benchmarks: three to four times theirs for enemies of a few
// thousand hit points, far less for the rest).
constexpr int raceWorkFactor = 4;

}  // namespace

std::optional<std::string> raceRefusal(const RaceRequest& request) {
  const FigureRequest figures =
      killDistributionRequest(*request.enemy.hitPoints, request.setUps.size());
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    // The race reads each distribution's chances at up to a few hundred
    // rounds, each a product of its cells' distributions where the chances
    // are not in closed form: about as much again as its kill figures, a
    // few times over.
    for (int again = 0; again < raceWorkFactor; ++again) {
      if (auto why = cost.add(s.setUp, figures)) {
        return "set-up '" + shownText(s.name, true, 64) + "': " + *why;
      }
    }
  }
  return cost.refusal("set-ups");
}
