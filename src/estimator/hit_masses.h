// How the damage of one hit spreads over intervals: the masses a picture of
// the distribution draws.
#pragma once

#include <span>
#include <vector>

#include "estimator/exact_distribution.h"

// The chance of a damage in [edges[i], edges[i + 1]) for each i, the last
// interval closed at its top, so that bins covering the smallest to the
// largest damage hold all of it. `edges` rise; fewer than 2 give nothing.
// Costs two searches per edge, whatever the number of rolls.
std::vector<Probability> massesBetween(const ExactHit& hit, std::span<const Extended> edges);
