// Where the order of two figures changes as a field goes through a range,
// found exactly: between neighbouring values of a grid whose orders differ,
// by bisection over the Singles between them, down to two neighbouring
// Singles. Shared by sweep's crossing notes and break-even.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "figures/best_of.h"
#include "numerics/arithmetic.h"

// Which of two figures is ahead: 1 the first, -1 the second, 0 level, as
// the best of a row ranks them (figures/best_of.h): a missing figure is
// behind any there is, and two missing figures are level.
int orderOf(const std::optional<double>& first, const std::optional<double>& second, Better better);

// From `at` on (to the next change) the order is `order`. A change the
// search could not tell exactly (`exact` false) lies after `after` and no
// later than `at`, two grid values.
struct OrderChange {
  Single at = 0;
  int order = 0;
  bool exact = true;
  Single after = 0;
};

// The order at a value of the field; nullopt where it cannot be worked out
// (its figures refused): the search then leaves that stretch at the grid's
// precision.
using OrderAt = std::function<std::optional<int>(Single)>;

// The orders of one pair of figures along the grid: `orders[i]` at grid
// value i, and the order at any value.
struct OrderLine {
  std::vector<int> orders;
  OrderAt orderAt;  // called from several threads at once
};

// For each line, the order along `values` (rising): its first entry at
// values[0], then one at each value where it changes, those between two
// grid values found by bisection (the stretches between neighbouring grid
// values whose orders differ searched at once on the work pool,
// figures/work_pool.h; `threads` as for parallelFor). A stretch between two
// grid values of one order is taken to keep it.
std::vector<std::vector<OrderChange>> orderChanges(std::span<const Single> values,
                                                   std::span<const OrderLine> lines,
                                                   unsigned threads = 0);

// The changes between two neighbouring grid values lo < hi whose orders
// differ, by bisection; each with the first value of its new order.
std::vector<OrderChange> changesBetween(Single lo, int loOrder, Single hi, int hiOrder,
                                        const OrderAt& orderAt);

// The Single after `v`, towards infinity.
Single nextSingle(Single v);
