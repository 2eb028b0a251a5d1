// One hit's distribution counted in cells of a fixed width: what the kill
// chances add up hit by hit. Each damage d goes to the cell
// c = floor(d / width + offset); what it differs from the cell's point
// (width x c) is its residual, whose range and mean over all hits are kept so
// that a sum of hits can be bounded from both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "estimator/exact_distribution.h"

struct CellGrid {
  Extended width = 1;
  // 0: each damage at the cell below it (residuals in [0, width)); 1/2: at
  // the nearest (for damages that lie on a lattice of this width).
  Extended offset = 0;
  std::int64_t cells = 1;
  // A damage of this much or more is counted apart (it kills outright).
  Extended killAt = 0;
};

struct HitCells {
  std::vector<double> mass;  // [c]: chance of a damage below killAt in cell c
  // The mean residual of the damages in each cell, times their chance
  // (what sharing a cell's chance between it and the next keeps the mean).
  std::vector<double> moment;
  Probability zero = 0;  // chance of 0 (also in mass[0])
  Probability kill = 0;  // chance of killAt or more, or of a cell past the last
  // Over every damage below killAt (0 for a 0): the smallest and the largest
  // residual, and their mean over all hits (a hit that kills counted as 0),
  // which is within meanSlack of the true one.
  Extended residualLow = 0;
  Extended residualHigh = 0;
  Extended residualMean = 0;
  Extended meanSlack = 0;
  // At least the mean square of the residuals (a hit that kills counted as
  // 0), for the spread of their sum.
  Extended residualSquare = 0;
};

// The cells of one hit. grid.cells should cover every damage below killAt:
// one past the last cell is counted with the kills.
HitCells hitCells(const ExactHit& hit, const CellGrid& grid);

// What hitCells costs, in hit evaluations: each monotone roll pair walks its
// damages in runs of one cell (at most one run per base value), each run
// found by a short search.
double hitCellsWork(const ExactHit& hit, const CellGrid& grid);

// Moments of one hit, each within a proven slack, for the approximation by
// the normal law.
struct HitMoments {
  Extended mean = 0;
  Extended meanSlack = 0;
  Extended variance = 0;
  Extended varianceSlack = 0;
  Extended absoluteCube = 0;  // at least E|d - mean|^3
};

// From cells over the hit's own range (`cells` of them).
HitMoments hitMoments(const ExactHit& hit, std::int64_t cells);

// A lattice step on which every damage below `killAt` lies to within
// `tolerance` of a whole multiple: the coarsest of the steps worth trying
// (1, 1/2, ... 1/1000 hit points, or the smallest damage itself); nullopt
// when there is none or the hit has too many damages to try.
std::optional<Extended> damageLattice(const ExactHit& hit, Extended killAt, Extended tolerance);
