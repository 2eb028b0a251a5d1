#include "sweep/sweep_request.h"

#include "console/visible_text.h"
#include "figures/figures_cost.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_point.h"

std::optional<std::string> sweepRefusal(const SweepRequest& request) {
  const FigureRequest figures = requestFor(request.figure, request.enemy.hitPoints);
  const SweepRange& range = request.range;
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    for (Single v : range.values) {
      if (const auto refusal = cost.add(withValue(s.setUp, range.field, v), figures)) {
        return visibleText(s.name) + " at " + std::string(fieldName(range.field)) + "=" +
               valueText(v) + ": " + *refusal;
      }
    }
  }
  return cost.refusal("points");
}
