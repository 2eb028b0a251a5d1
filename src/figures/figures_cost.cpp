#include "figures/figures_cost.h"

#include "estimator/exact_distribution.h"

double commandWorkBudget() { return 100 * exactWorkBudget; }

std::optional<std::string> FiguresCost::add(const SetUp& setUp, const FigureRequest& request) {
  const std::optional<double> work = figuresWork(setUp, request);
  if (!work) return figuresRefusal(setUp, request);
  work_ += *work;
  ++count_;
  return std::nullopt;
}

std::optional<std::string> FiguresCost::refusal(std::string_view items) const {
  if (work_ <= commandWorkBudget()) return std::nullopt;
  return "its " + std::to_string(count_) + " " + std::string(items) +
         " would take more than about a minute to work out altogether";
}
