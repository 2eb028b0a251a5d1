// The distribution of the number of hits one set-up takes to bring an enemy
// down: the chance to kill within n hits for every n, each between a lower
// and an upper bound that the true chance is proved to lie between. What
// race (and whatever else weighs one set-up's kills against another's)
// works from.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "figures/hit_figures.h"
#include "setups/set_up.h"

// A chance to kill within some number of hits, and the bounds of the true one.
struct KillChanceBounds {
  double chance = 0;
  double low = 0;
  double high = 0;
};

class KillDistribution {
 public:
  // [n - 1]: the chance within n hits, n = 1, 2, ...; beyond the table the
  // last chance is held (a table that ended at certainty stays at 1), its
  // upper bound 1 unless the table ended at certainty. `knownUpTo` is the
  // table's end, or infinity when nothing lies beyond it (ended at 1, or
  // settled); `possible` the smallest n whose chance can be above 0;
  // `expected` the expected number of hits (nullopt: no hit ever hurts).
  KillDistribution(std::vector<KillChanceBounds> table, double possible,
                   std::optional<double> expected,
                   double knownUpTo = std::numeric_limits<double>::infinity());

  // P(N <= n) for a whole number n >= 0 (0 for n = 0).
  KillChanceBounds within(double n) const;
  // The smallest n whose chance can be above 0 (at least 1).
  double possible() const { return possible_; }
  // The expected number of hits; nullopt: it never kills.
  std::optional<double> expected() const { return expected_; }
  // Beyond this many hits the bounds say no more than that the chance lies
  // between the last lower bound and 1; infinity: they hold all the way.
  double knownUpTo() const { return knownUpTo_; }
  // How far any chance of the table can be from the true one.
  double bound() const;

 private:
  std::vector<KillChanceBounds> table_;
  double possible_;
  std::optional<double> expected_;
  double knownUpTo_;
};

// The distribution against an enemy of `hitPoints` (positive, finite) for
// `setUp`, within the cost figuresRefusal prices for the request
// killDistributionRequest gives; nullopt with `why` set when refused.
std::optional<KillDistribution> killDistribution(const SetUp& setUp, double hitPoints,
                                                 std::string& why);

// The figures whose price is killDistribution's, for figuresRefusal and
// figures/figures_cost.h.
FigureRequest killDistributionRequest(double hitPoints);
