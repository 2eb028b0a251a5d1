#include "figures/game_estimate.h"

#include <memory>

#include "console/console.h"
#include "estimator/estimator_state.h"
#include "estimator/hit_simulator.h"
#include "estimator/result_report.h"
#include "errors/run_time_error.h"

namespace {

bool isOverflow(const ProgramEnd& end) {
  return end.reason == EndReason::runTimeError && end.number == ErrorNumber::overflow;
}

}  // namespace

GameEstimate gameEstimate(const SetUp& setUp, RandomSource& random, TimeOfDay& clock) {
  GameEstimate estimate;
  // A console with neither display nor stream: the run and the report print
  // into cells that are thrown away.
  Console console;
  auto state = std::make_unique<EstimatorState>();
  enterAnswers(setUp, *state);
  try {
    HitSimulator::run(console, *state, setUp.mode, random, clock);
  } catch (const ProgramEnd& end) {
    if (!isOverflow(end)) throw;
    estimate.outcome = GameOutcome::overflowAtHit;
    return estimate;
  }
  try {
    ResultReport::run(console.screen, *state);
    estimate.average = state->averageDamage;
    estimate.largest = state->maximumDamage;
    estimate.smallest = state->minimumDamage;
  } catch (const ProgramEnd& end) {
    if (!isOverflow(end)) throw;
    // The report stops before its scans; the run's extremes are in the table
    // all the same.
    estimate.outcome = GameOutcome::overflowAtAverage;
    // Scanned as the report scans them: from 0 up, then from the largest down.
    Single largest = 0;
    for (int i = 1; i <= hitCount; ++i) {
      if (state->hitTable[i] > largest) largest = state->hitTable[i];
    }
    Single smallest = largest;
    for (int i = 1; i <= hitCount; ++i) {
      if (state->hitTable[i] < smallest) smallest = state->hitTable[i];
    }
    estimate.largest = largest;
    estimate.smallest = smallest;
  }
  return estimate;
}

GameEstimate gameEstimate(const SetUp& setUp, TimeOfDay& clock) {
  RandomSource random;
  return gameEstimate(setUp, random, clock);
}
