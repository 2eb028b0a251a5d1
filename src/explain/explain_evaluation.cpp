/*
 * Takes a hit apart, then works out the worth of a point from those figures; steps and worth are
 * filled only when both succeed, otherwise failure carries the reason.
 */
#include "explain/explain_evaluation.h"

#include "errors/run_time_error.h"

ExplainResult runExplain(const ExplainRequest& request) {
  ExplainResult result;
  result.request = request;
  const FigureRequest figures = explainFigureRequest(request);
  std::string why;
  try {
    std::optional<HitSteps> steps = hitSteps(request.setUp.setUp, figures, why);
    std::optional<std::vector<FieldWorth>> worth;
    if (steps) worth = pointWorth(request.setUp.setUp, figures, steps->figures, why);
    if (steps && worth) {
      result.steps = std::move(*steps);
      result.worth = std::move(*worth);
      return result;
    }
  } catch (const ProgramEnd&) {
    // A ProgramEnd thrown by either calculation becomes an ordinary failure text.
    why = "its hits overflow";
  }
  result.failure = why;
  return result;
}
