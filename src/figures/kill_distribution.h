// The distribution of the number of hits one set-up takes to bring an enemy
// down (estimator/kill_chances.h): the chance to kill within n hits for
// every n, each between a lower and an upper bound that the true chance is
// proved to lie between. What race (and whatever else weighs one set-up's
// kills against another's) works from: the kill figures' own distribution,
// or a table of chances laid down by hand.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "estimator/kill_chances.h"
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
  // The kill figures' distribution; `sdHits` an estimate of the standard
  // deviation of the number of hits (where its chances move).
  KillDistribution(HitsToKill hits, double sdHits);
  // A table: [n - 1] the chance within n hits, n = 1, 2, ...; beyond it the
  // last chance is held, its upper bound 1 unless the table ends at
  // certainty. `possible` is the smallest n whose chance can be above 0,
  // `expected` the expected number of hits (nullopt: it never kills).
  KillDistribution(std::vector<KillChanceBounds> table, double possible,
                   std::optional<double> expected);

  // P(N <= n) for each whole number n >= 0 of `hits`, in rising order
  // (cheaper than one by one: each from the one before).
  std::vector<KillChanceBounds> withinEach(const std::vector<double>& hits) const;
  KillChanceBounds within(double n) const { return withinEach({n}).front(); }
  // The smallest n whose chance can be above 0 (at least 1).
  double possible() const;
  // The fewest hits whose chance reaches `target`; nullopt: never.
  std::optional<double> fewestReaching(double target) const;
  // The expected number of hits; nullopt: it never kills.
  std::optional<double> expected() const;
  // About how far the number of hits strays from the expected one: its
  // standard deviation (from the table, or the estimate given).
  double sdHits() const { return sdHits_; }
  // Whether a chance costs next to nothing (closed forms, the normal law, a
  // table), rather than a product of the cells' distributions.
  bool cheap() const;

 private:
  std::shared_ptr<const HitsToKill> hits_;  // else the table
  std::vector<KillChanceBounds> table_;
  double possible_ = 1;
  std::optional<double> expected_;
  double sdHits_ = 0;
};

// The figures whose price and allowance are killDistribution's: the kill
// figures against `hitPoints`, `items` of them worked out at once
// (figures/figures_cost.h, killAllowance and killMemory).
FigureRequest killDistributionRequest(double hitPoints, std::size_t items);

// The distribution against the request's enemy for `setUp`, within the
// request's allowance, with the spread of its number of hits estimated from
// one hit's mean and standard deviation (the renewal law: the hits' count
// strays by about sqrt(hits) times the hit's relative spread); nullopt with
// `why` set when refused.
std::optional<KillDistribution> killDistribution(const SetUp& setUp, const FigureRequest& request,
                                                 std::string& why);
