// The chance to bring an enemy down within a number of hits, from the exact
// distribution of one hit.
#pragma once

#include <optional>
#include <vector>

#include "estimator/exact_distribution.h"

// Chance to bring an enemy of `hitPoints` down within 1, 2, ... hits, until
// the chance reaches `enough` or `maxHits` hits, and the expected number of
// hits. Damages are counted on a grid of a few thousand cells over the hit
// points, each at its nearest cell; a hit of the hit points or more kills
// outright. Where no n hits can be enough the chance is exactly 0, where any
// n hits are enough exactly 1. The same sums with every damage taken at the
// cell below and above it bound the true chances; `accuracy` is how far they
// allow the printed chances to be off (0: exact).
struct KillChances {
  std::vector<Probability> withinHits;      // [n - 1]: within n hits
  std::optional<long double> expectedHits;  // nullopt: never (every hit is 0)
  Probability accuracy = 0;
};

// The most rows the kill table shows.
constexpr int killTableRows = 20;

struct KillOptions {
  int maxHits = killTableRows;
  // The table stops at the first n whose chance reaches this (above 1: it
  // never stops early), though never before a chance can be above 0.
  Probability enough = 0.999L;
  bool bounds = true;    // work out `accuracy` (half as much work again)
  bool expected = true;  // work out `expectedHits`
};

// Cost of the chances in hit evaluations, to be checked against the budget.
double killWork(const ExactHit& hit, double hitPoints, int maxHits = killTableRows);
KillChances killChances(const ExactHit& hit, double hitPoints, const KillOptions& options);
KillChances killChances(const ExactHit& hit, double hitPoints, int maxHits = killTableRows,
                        Probability enough = 0.999L);

// The fewest hits whose chance to kill reaches `target`; nullopt when the
// table ends before that.
std::optional<int> hitsReaching(const KillChances& chances, Probability target);

// The chance to kill within `hits` hits (at least 1), without the bounds or
// the expected number of hits.
Probability killWithin(const ExactHit& hit, double hitPoints, int hits);
