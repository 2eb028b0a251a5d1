// What the user reads after a run: the average as a whole number, 50 sampled
// hits, the largest and the smallest hit.
#pragma once

#include "console/screen.h"
#include "estimator/estimator_state.h"

// The report's three figures of a run, without a screen.
struct RunFigures {
  Integer16 averageDamage = 0;  // totalDamage / 10000 to the nearest whole number
  Single maximumDamage = 0;     // the largest of the hits and the record's maximum
  Single minimumDamage = 0;     // the smallest hit
};

// The figures of the run recorded in `state`, as the report works them out:
// an average of 32767.5 or more is the Overflow run-time error, raised from
// the report's own site; the scan for the largest hit starts from the
// record's maximumDamage (0 after the reset).
RunFigures runFigures(const EstimatorState& state);

// The run's average as the report works it out from its totalDamage, with
// the same Overflow.
Integer16 averageOfTotal(Single totalDamage);

// Sets averageDamage, maximumDamage and minimumDamage and prints the report.
// An average of 32767.5 or more is the Overflow run-time error, raised before
// anything is printed.
struct ResultReport {
  static void run(Screen& screen, EstimatorState& state);
};
