// The one cost rule of every command that works out figures (compare, sweep):
// each set-up or point is refused when its own figures would take more than
// about a second (figuresRefusal), and the command as a whole when all of
// them together would take more than about a minute on the processors the
// program may run on (as many threads as those, or as items), so that
// nothing waits minutes, silently where no terminal shows progress.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "figures/hit_figures.h"

// The whole command's work in the units of figuresWork on one thread:
// about a minute's (estimator/exact_distribution.h, exactWorkBudget).
double commandWorkBudget();

// The processors this process may run on (its affinity, as taskset sets
// it), at least 1.
unsigned usableProcessors();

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
  explicit FiguresCost(unsigned processors = usableProcessors()) : processors_(processors) {}

  // Why this item's figures are refused (figuresRefusal), else nullopt
  // with its work counted.
  std::optional<std::string> add(const SetUp& setUp, const FigureRequest& request);
  // How many items may be worked out at once so that together they take
  // no more than about 40 MiB (the most memory one takes, by
  // figuresMemory): at least 1, at most the processors and the items.
  unsigned threads() const;
  // Why the items together are refused, e.g. "its 8008 points would take
  // more than about a minute to work out altogether"; `items` names them
  // ("points", "set-ups").
  std::optional<std::string> refusal(std::string_view items) const;

 private:
  unsigned processors_;
  double work_ = 0;
  double memory_ = 0;  // the most of any item
  std::size_t count_ = 0;
};
