/*
 * Adds up the cost of the set-ups an explain needs, the set-up itself and then one point more and
 * one less in each field of its mode, and returns the first reason to refuse, or else the verdict
 * on the whole sum.
 */
#include "explain/explain_request.h"

#include "explain/point_worth.h"
#include "figures/figures_cost.h"

FigureRequest explainFigureRequest(const ExplainRequest& request) {
  FigureRequest figures;
  figures.enemyHp = request.enemy.hitPoints;
  return figures;
}

std::optional<std::string> explainRefusal(const ExplainRequest& request) {
  const FigureRequest figures = explainFigureRequest(request);
  const SetUp& setUp = request.setUp.setUp;
  FiguresCost cost;
  if (auto why = cost.add(setUp, figures)) return *why;
  for (SetUpField field : fieldsOf(setUp.mode)) {
    // pointWorth makes these same moves, so a change of its deltas has to be made here too, or the
    // cost is counted for other set-ups than those evaluated.
    for (const double delta : {1.0, -1.0}) {
      if (auto why = cost.add(withDelta(setUp, field, delta), figures)) {
        return "with " + std::string(fieldName(field)) + (delta > 0 ? " +1" : " -1") + ", " + *why;
      }
    }
  }
  return cost.refusal("set-ups");
}
