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
  if (request.cells() > mapCellLimit) {
    return both + std::to_string(request.cells()) + " cells, at most " +
           std::to_string(mapCellLimit) + " a set-up";
  }
  return std::nullopt;
}

std::optional<std::string> mapRefusal(const MapRequest& request) {
  const FigureRequest figures = requestFor(request.figure, request.enemyHp);
  FiguresCost cost;
  for (const NamedSetUp& s : request.setUps) {
    for (Single yValue : request.y.values) {
      const SetUp row = withValue(s.setUp, request.y.field, yValue);
      for (Single xValue : request.x.values) {
        if (const auto refusal = cost.add(withValue(row, request.x.field, xValue), figures)) {
          return visibleText(s.name) + " at " + std::string(fieldName(request.x.field)) + "=" +
                 valueText(xValue) + ", " + std::string(fieldName(request.y.field)) + "=" +
                 valueText(yValue) + ": " + *refusal;
        }
      }
    }
  }
  return cost.refusal("cells");
}
