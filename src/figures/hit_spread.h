// The standard deviation of one hit's damage.
#pragma once

#include "estimator/exact_distribution.h"

// Summed over every combination where that is cheap (exact but for the
// summing); beyond that in closed form over the base values, where the
// rounding of each base damage and hit to a Single is left out: for ranges
// that wide it moves the figure by far less than its last printed digit.
long double hitSpread(const ExactHit& hit);

// The two ways, declared for their tests.
long double enumeratedSpread(const ExactHit& hit);
long double closedFormSpread(const ExactHit& hit);

// How many hit evaluations hitSpread costs.
double spreadWork(const ExactHit& hit);
