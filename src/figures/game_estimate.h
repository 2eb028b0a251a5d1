// The game's own estimate of a set-up: the 10,000 hits played exactly as the
// dialogue plays them (the same announcement, draws, stores and report), on a
// screen that nobody sees.
#pragma once

#include <optional>

#include "errors/run_time_error.h"
#include "numerics/arithmetic.h"
#include "numerics/clock_seconds.h"
#include "numerics/random_source.h"
#include "setups/set_up.h"

enum class GameOutcome {
  played,
  overflowAtHit,      // a store of the run overflowed: no figure at all
  overflowAtAverage,  // the run finished, its average does not fit
};

struct GameEstimate {
  GameOutcome outcome = GameOutcome::played;
  Integer16 average = 0;  // the dialogue's whole-number average (played only)
  // The run's largest and smallest hit; known whenever the run finished.
  std::optional<Single> largest;
  std::optional<Single> smallest;
};

// Whether the end is the Overflow run-time error, which the figures take as
// a result rather than an end of the program.
bool isOverflow(const ProgramEnd& end);

// Plays the run on `random` as it stands and `clock`. The Overflow run-time
// error of the run or of the average is a result here, never an end of the
// program.
GameEstimate gameEstimate(const SetUp& setUp, RandomSource& random, TimeOfDay& clock);

// The same with a fresh random source, as the first run of a new dialogue.
GameEstimate gameEstimate(const SetUp& setUp, TimeOfDay& clock);
