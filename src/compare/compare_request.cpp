#include "compare/compare_request.h"

#include "console/text_columns.h"
#include "figures/figures_cost.h"

FigureRequest figureRequestOf(const CompareRequest& request) {
  // The picture draws no kill figures: they are not priced for it.
  FigureRequest figures;
  if (!request.distributions) figures.enemyHp = request.enemy.hitPoints;
  figures.killMemory = killMemoryInTurn(request.setUps.size());
  return figures;
}

namespace {

// The price of the request's figures, or why one set-up's are refused.
FiguresCost priceOf(const CompareRequest& request, std::optional<std::string>& refusal) {
  const FigureRequest figures = figureRequestOf(request);
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    // One whose values are beyond the exact figures still has the game's
    // estimate, shown with the reason there are no more (compare_table.h).
    if (!request.distributions && refusedForItsValues(s.setUp)) continue;
    if (auto why = cost.add(s.setUp, figures)) {
      refusal = "set-up '" + shownText(s.name, true, 64) + "': " + *why;
      return cost;
    }
  }
  return cost;
}

}  // namespace

std::optional<std::string> compareRefusal(const CompareRequest& request) {
  std::optional<std::string> refusal;
  const FiguresCost cost = priceOf(request, refusal);
  if (refusal) return refusal;
  // Never for 8 set-ups of about a second each: the rule is sweep's too.
  return cost.refusal("set-ups");
}

unsigned compareThreads(const CompareRequest& request) {
  std::optional<std::string> refusal;
  return priceOf(request, refusal).threads();
}
