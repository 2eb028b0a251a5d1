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
    for (std::size_t v = 0; v < range.values.size(); ++v) {
      const Single value = sweptValue(range, s.setUp, v);
      if (const auto refusal = cost.add(withValue(s.setUp, range.field, value), figures)) {
        return visibleText(s.name) + " at " + std::string(fieldName(range.field)) + "=" +
               valueText(value) + ": " + *refusal;
      }
    }
  }
  return cost.refusal("points");
}
