// The run: 10,000 hits with fresh rolls, each draw preceded by its own
// reseed from the clock, recorded in hitTable and totalDamage.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "console/console.h"
#include "estimator/estimator_state.h"
#include "estimator/hit_model.h"
#include "numerics/clock_seconds.h"
#include "numerics/random_source.h"

// The 10,000 hits without a screen: hitTable slots 1..10000, totalDamage and
// the last hit's stored values, exactly as the dialogue's run leaves them
// (30,000 clock readings, three per hit). An Overflow at a store ends the
// program at that hit, raised from the same site as in the dialogue; the
// hits before it stay in the record.
void playHits(EstimatorState& state, Mode mode, RandomSource& random, TimeOfDay& clock);

// The totalDamage of the 10,000 hits when the clock shows `reading` at every
// one of the run's readings, from `random` as it stands (left as the run
// leaves it): the same hits, additions and Overflow sites as playHits with a
// clock that never moves, without the record. Under a clock that stands
// still the hits repeat every 256 (the low byte's cycle, three draws a hit),
// so each of those is played once and the additions follow.
Single frozenClockTotal(const HitInputs& inputs, RandomSource& random, Single reading);

// The totalDamage of a new dialogue's first run (a fresh random source) under
// a clock standing at each of `readings`, or nullopt where the run
// overflowed (at a hit's store or at the total): the same totals as
// frozenClockTotal, the runs' additions made side by side, several at once.
std::vector<std::optional<Single>> frozenClockTotals(const HitInputs& inputs,
                                                     std::span<const Single> readings);

// Shows the announcement ("Please wait..." blinking), plays the hits and
// clears the screen. An Overflow at a store ends the program at that hit,
// with the announcement left on the screen.
struct HitSimulator {
  static void run(Console& console, EstimatorState& state, Mode mode, RandomSource& random,
                  TimeOfDay& clock);
};
