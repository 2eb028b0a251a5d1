/*
 * Checks a map request and prices it before it runs. The ranges are checked for a repeated field
 * and for too many cells; then priceOf walks each set-up over the grid, adding up the cost. That
 * one walk serves both the refusal and the thread count, and it uses the same figure request as
 * the evaluation.
 */
#include "maps/map_request.h"

#include "console/visible_text.h"
#include "figures/figures_cost.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_point.h"

std::optional<std::string> mapRangesProblem(const MapRequest& request, const std::string& xText,
                                            const std::string& yText) {
  const std::string both = "map " + quotedText(xText) + " by " + quotedText(yText) + ": ";
  if (request.x.field == request.y.field) {
    return both + "both ranges are of " + std::string(fieldName(request.x.field));
  }
  // The limit holds for one set-up's grid: 100 by 100 values just pass, 101 by 100 do not.
  if (request.cells() > mapCellLimit) {
    return both + std::to_string(request.cells()) + " cells, at most " +
           std::to_string(mapCellLimit) + " a set-up";
  }
  return std::nullopt;
}

namespace {

// Every cell priced, in order, until one is refused; `refusal` says why.
FiguresCost priceOf(const MapRequest& request, std::optional<std::string>& refusal) {
  const FigureRequest figures = mapFigureRequest(request);
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    for (Single yValue : request.y.values) {
      const SetUp row = withValue(s.setUp, request.y.field, yValue);
      for (Single xValue : request.x.values) {
        if (const auto why = cost.add(withValue(row, request.x.field, xValue), figures)) {
          refusal = visibleText(s.name) + " at " + std::string(fieldName(request.x.field)) + "=" +
                    valueText(xValue) + ", " + std::string(fieldName(request.y.field)) + "=" +
                    valueText(yValue) + ": " + *why;
          // Stops at the first refused cell, so the cost returned then covers only the cells
          // before it.
          return cost;
        }
      }
    }
  }
  // No single cell was refused, so the total is judged now.
  refusal = cost.refusal("cells");
  return cost;
}

}  // namespace

FigureRequest mapFigureRequest(const MapRequest& request) {
  // The count covers all set-ups: 2 of them over 50 by 40 cells make 4000 points.
  return requestFor(request.figure, request.enemy.hitPoints,
                    request.setUps.size() * request.cells());
}

std::optional<std::string> mapRefusal(const MapRequest& request) {
  std::optional<std::string> refusal;
  priceOf(request, refusal);
  return refusal;
}

unsigned mapThreads(const MapRequest& request) {
  std::optional<std::string> refusal;
  // The refusal is dropped here; callers learn of it from mapRefusal. Each call prices the whole
  // grid again.
  return priceOf(request, refusal).threads();
}
