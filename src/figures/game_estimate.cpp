#include "figures/game_estimate.h"

#include <memory>

#include "estimator/estimator_state.h"
#include "estimator/hit_simulator.h"
#include "estimator/result_report.h"

bool isOverflow(const ProgramEnd& end) {
  return end.reason == EndReason::runTimeError && end.number == ErrorNumber::overflow;
}

namespace {

// The run's extremes as the report scans them: from 0 up, then from the
// largest down.
void scanExtremes(const EstimatorState& state, GameEstimate& estimate) {
  Single largest = state.maximumDamage;
  for (int i = 1; i <= hitCount; ++i) {
    if (state.hitTable[i] > largest) largest = state.hitTable[i];
  }
  Single smallest = largest;
  for (int i = 1; i <= hitCount; ++i) {
    if (state.hitTable[i] < smallest) smallest = state.hitTable[i];
  }
  estimate.largest = largest;
  estimate.smallest = smallest;
}

}  // namespace

GameEstimate gameEstimate(const SetUp& setUp, RandomSource& random, TimeOfDay& clock) {
  GameEstimate estimate;
  // The record holds 10,001 hits: too large for a thread's stack.
  auto state = std::make_unique<EstimatorState>();
  enterAnswers(setUp, *state);
  try {
    playHits(*state, setUp.mode, random, clock);
  } catch (const ProgramEnd& end) {
    if (!isOverflow(end)) throw;
    estimate.outcome = GameOutcome::overflowAtHit;
    return estimate;
  }
  try {
    const RunFigures figures = runFigures(*state);
    estimate.average = figures.averageDamage;
    estimate.largest = figures.maximumDamage;
    estimate.smallest = figures.minimumDamage;
  } catch (const ProgramEnd& end) {
    if (!isOverflow(end)) throw;
    // The report stops at the average; the run's extremes are in the table
    // all the same.
    estimate.outcome = GameOutcome::overflowAtAverage;
    scanExtremes(*state, estimate);
  }
  return estimate;
}

GameEstimate gameEstimate(const SetUp& setUp, TimeOfDay& clock) {
  RandomSource random;
  return gameEstimate(setUp, random, clock);
}
