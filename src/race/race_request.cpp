#include "race/race_request.h"

#include "console/text_columns.h"
#include "figures/figures_cost.h"
#include "figures/kill_distribution.h"

std::optional<std::string> raceRefusal(const RaceRequest& request) {
  const FigureRequest figures = killDistributionRequest(request.enemyHp);
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    if (auto why = cost.add(s.setUp, figures)) {
      return "set-up '" + shownText(s.name, true, 64) + "': " + *why;
    }
  }
  return cost.refusal("set-ups");
}
