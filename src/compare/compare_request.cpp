#include "compare/compare_request.h"

#include "console/text_columns.h"
#include "figures/figures_cost.h"

FigureRequest figureRequestOf(const CompareRequest& request) {
  // The picture draws no kill figures: they are not priced for it.
  FigureRequest figures;
  if (!request.distributions) figures.enemyHp = request.enemy.hitPoints;
  figures.killMemory = killMemory(request.setUps.size());
  return figures;
}

std::optional<std::string> compareRefusal(const CompareRequest& request) {
  const FigureRequest figures = figureRequestOf(request);
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    // One whose values are beyond the exact figures still has the game's
    // estimate, shown with the reason there are no more (compare_table.h).
    if (!request.distributions && refusedForItsValues(s.setUp)) continue;
    if (auto why = cost.add(s.setUp, figures)) {
      return "set-up '" + shownText(s.name, true, 64) + "': " + *why;
    }
  }
  // Never for 8 set-ups of about a second each: the rule is sweep's too.
  return cost.refusal("set-ups");
}
