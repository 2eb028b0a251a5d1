/*
 * Prices a sweep before it runs by walking its set-ups and, for each, the range's values, and
 * adding each point to one FiguresCost. Both entry points make the same walk: one keeps the
 * refusal, the other the thread count.
 */
#include "sweep/sweep_request.h"

#include "console/visible_text.h"
#include "figures/figures_cost.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_point.h"

namespace {

// Every point priced, in order, until one is refused; `refusal` says why.
FiguresCost priceOf(const SweepRequest& request, std::optional<std::string>& refusal) {
  const SweepRange& range = request.range;
  const FigureRequest figures = requestFor(request.figure, request.enemy.hitPoints,
                                           request.setUps.size() * range.values.size());
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    for (std::size_t v = 0; v < range.values.size(); ++v) {
      const Single value = sweptValue(range, s.setUp, v);
      if (const auto why = cost.add(withValue(s.setUp, range.field, value), figures)) {
        refusal = visibleText(s.name) + " at " + std::string(fieldName(range.field)) + "=" +
                  valueText(value) + ": " + *why;
        return cost;
      }
    }
  }
  // The total is judged only once every point is added. A point refused by itself returns earlier,
  // with a cost that covers only the points up to it.
  refusal = cost.refusal("points");
  return cost;
}

}  // namespace

std::optional<std::string> sweepRefusal(const SweepRequest& request) {
  std::optional<std::string> refusal;
  priceOf(request, refusal);
  return refusal;
}

unsigned sweepThreads(const SweepRequest& request) {
  std::optional<std::string> refusal;
  // The refusal is dropped here, so the count describes the whole sweep only when sweepRefusal
  // gives nullopt.
  return priceOf(request, refusal).threads();
}
