#include "figures/figures_cost.h"

#include <sched.h>

#include <algorithm>
#include <cmath>

#include "estimator/exact_distribution.h"

double commandWorkBudget() { return 64 * exactWorkBudget; }

unsigned usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

double killAllowance(std::size_t items) {
  // A quarter of the whole budget for the kill figures of all items.
  return std::min(exactWorkBudget,
                  commandWorkBudget() / 4 / static_cast<double>(std::max<std::size_t>(items, 1)));
}

double killMemory(std::size_t items) {
  // Shared as if each item had a thread of its own, up to sixteen: the
  // same share, and so the same figures, on every machine.
  return killMemoryBudget / static_cast<double>(std::clamp<std::size_t>(items, 1, 16));
}

double killMemoryInTurn(std::size_t items) {
  if (items <= 1) return killMemoryBudget;
  // Half the budget each, less what the rest of an item's figures take.
  return killMemoryBudget / 2 - 2.0 * 1024 * 1024;
}

std::optional<std::string> FiguresCost::add(const SetUp& setUp, const FigureRequest& request) {
  const std::optional<double> work = figuresWork(setUp, request);
  if (!work) return figuresRefusal(setUp, request);
  work_ += *work;
  memory_ = std::max(memory_, figuresMemory(setUp, request).value_or(0));
  ++count_;
  return std::nullopt;
}

unsigned FiguresCost::threads() const {
  const double budget = killMemoryBudget;
  const double most =
      static_cast<double>(std::min<std::size_t>(processors_, std::max<std::size_t>(count_, 1)));
  const double fit = memory_ > 0 ? std::floor(budget / memory_) : most;
  return static_cast<unsigned>(std::clamp<double>(fit, 1, most));
}

std::optional<std::string> FiguresCost::refusal(std::string_view items) const {
  const double threads = static_cast<double>(std::clamp<std::size_t>(count_, 1, processors_));
  if (work_ / threads <= commandWorkBudget()) return std::nullopt;
  return "its " + std::to_string(count_) + " " + std::string(items) +
         " would take more than about a minute to work out altogether";
}
