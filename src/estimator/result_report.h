// What the user reads after a run: the average as a whole number, 50 sampled
// hits, the largest and the smallest hit.
#pragma once

#include "console/screen.h"
#include "estimator/estimator_state.h"

// Sets averageDamage, maximumDamage and minimumDamage and prints the report.
// An average of 32767.5 or more is the Overflow run-time error, raised before
// anything is printed.
struct ResultReport {
  static void run(Screen& screen, EstimatorState& state);
};
