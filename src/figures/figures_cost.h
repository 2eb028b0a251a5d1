// The one cost rule of every command that works out figures (compare, sweep):
// each set-up or point is refused when its own figures would take more than
// about a second (figuresRefusal), and the command as a whole when all of
// them together would take more than about a minute of one thread's work,
// so that nothing waits minutes, silently where no terminal shows progress.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "figures/hit_figures.h"

// The whole command's work in the units of figuresWork: a hundred times a
// single set-up's (estimator/exact_distribution.h, exactWorkBudget).
double commandWorkBudget();

// The work the kill figures of each of `items` items may take
// (FigureRequest::killAllowance): about a second's for a few, a share of the
// whole command's budget for many, so that the kill figures never make a
// command too much work, only coarser.
double killAllowance(std::size_t items);

// The memory the kill figures of each of `items` items worked out at once
// may take (FigureRequest::killMemory): together, on up to sixteen threads,
// never more than one's budget.
double killMemory(std::size_t items);

// Sums the work of the items of one command, in any order.
class FiguresCost {
 public:
  // Why this item's figures are refused (figuresRefusal), else nullopt
  // with its work counted.
  std::optional<std::string> add(const SetUp& setUp, const FigureRequest& request);
  // Why the items together are refused, e.g. "its 8008 points would take
  // more than about a minute to work out altogether"; `items` names them
  // ("points", "set-ups").
  std::optional<std::string> refusal(std::string_view items) const;

 private:
  double work_ = 0;
  std::size_t count_ = 0;
};
