/*
 * Prepares a break-even before it runs: a default range, the grid of values over a range, and the
 * cost of all the figures. The grid must be in request.values before any of the later functions is
 * called, since they count or price those values. priceOf does the pricing for both the refusal
 * and the number of threads, so the two rest on the same estimate.
 */
#include "break_even/break_even_request.h"

#include <algorithm>

#include "console/visible_text.h"
#include "figures/figures_cost.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_point.h"

// An own value below 0 lowers the start, and one above the usual end doubles into the new end: 150
// in a field that ends at 100 gives 0 to 300, while exactly 100 leaves the end at 100.
RangeBounds sensibleRange(SetUpField field, Single own) {
  const bool character = field == SetUpField::str || field == SetUpField::agi ||
                         field == SetUpField::reqStr || field == SetUpField::reqAgi;
  RangeBounds bounds;
  bounds.from = std::min<Single>(0, own);
  bounds.to = character ? 200 : 100;
  if (own > bounds.to) bounds.to = 2 * own;
  return bounds;
}

std::optional<std::vector<Single>> gridOf(const RangeBounds& bounds, std::string& problem) {
  // 201 values have 200 gaps, so 0 to 100 gives a step of 0.5. The difference is taken in double
  // and rounded to a Single once, at the end.
  Single step = bounds.step.value_or(
      static_cast<Single>((static_cast<double>(bounds.to) - static_cast<double>(bounds.from)) /
                          (breakEvenGridValues - 1)));
  // FROM equal to TO gives a derived step of 0, which cannot advance, so the one value is the
  // whole grid.
  if (!bounds.step && !(step > 0)) return std::vector<Single>{bounds.from};
  std::optional<std::vector<Single>> values = rangeValues(bounds.from, bounds.to, step);
  if (!values) {
    problem = "more than " + std::to_string(sweepValueLimit) + " values";
    return std::nullopt;
  }
  // Without a step of its own, values that repeat where the Singles are
  // sparse are one value, and TO is always among them.
  if (!bounds.step) {
    values->erase(std::unique(values->begin(), values->end()), values->end());
    if (values->back() != bounds.to) values->push_back(bounds.to);
  } else if (const auto repeats = repeatsProblem(*values, bounds.stepText)) {
    // A step that was asked for is not adjusted: repeats are refused instead of merged, and TO is
    // not appended here.
    problem = *repeats;
    return std::nullopt;
  }
  return values;
}

FigureRequest breakEvenFigures(const BreakEvenRequest& request) {
  // The 1 is the second set-up: 201 grid values share the budget among 202.
  return requestFor(request.figure, request.enemy.hitPoints, request.values.size() + 1);
}

namespace {

// The second set-up and every grid value priced, in order, until one is
// refused; `refusal` says why.
FiguresCost priceOf(const BreakEvenRequest& request, std::optional<std::string>& refusal) {
  const FigureRequest figures = breakEvenFigures(request);
  FiguresCost cost;
  if (const auto why = cost.add(request.second.setUp, figures)) {
    refusal = visibleText(request.second.name) + ": " + *why;
    return cost;
  }
  for (Single v : request.values) {
    if (const auto why = cost.add(withValue(request.first.setUp, request.field, v), figures)) {
      refusal = visibleText(request.first.name) + " at " + std::string(fieldName(request.field)) +
                "=" + valueText(v) + ": " + *why;
      return cost;
    }
  }
  // Reached once each set-up has passed by itself; this judges their sum.
  refusal = cost.refusal("values");
  return cost;
}

}  // namespace

std::optional<std::string> breakEvenRefusal(const BreakEvenRequest& request) {
  std::optional<std::string> refusal;
  priceOf(request, refusal);
  return refusal;
}

unsigned breakEvenThreads(const BreakEvenRequest& request) {
  std::optional<std::string> refusal;
  // A refusal is dropped here, and the threads then follow from the cost added up so far;
  // breakEvenRefusal is the one to report it.
  return priceOf(request, refusal).threads();
}
