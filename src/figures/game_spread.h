// How far the game's own estimate strays: the average the dialogue prints
// after its 10,000 hits, over many runs of a new dialogue whose clock shows
// readings stepped evenly through a day, each run under a clock that stands
// still (a run is over within a hundredth of a second or so, and its draws
// depend on the reading alone). Tells a player how much the one number the
// dialogue prints can be trusted.
#pragma once

#include <optional>
#include <vector>

#include "numerics/arithmetic.h"
#include "setups/set_up.h"

inline constexpr int spreadRuns = 1000;

// One run's average: nullopt where the run or its average overflowed (which
// ranks above every average, as the dialogue's largest numbers do).
using RunAverage = std::optional<Integer16>;

struct GameSpread {
  int runs = 0;
  int overflows = 0;  // runs whose hits or average overflowed
  // The runs' averages from the lowest up: the lowest and the highest, and
  // the middle 90% of the runs from `low` to `high` (the 5% below `low` and
  // the 5% above `high` left out).
  RunAverage lowest;
  RunAverage low;
  RunAverage high;
  RunAverage highest;
};

// The clock reading of run i of `runs`: hundredths i x 8,640,000 / runs.
Single spreadReading(int i, int runs = spreadRuns);

// The average of a new dialogue's first run of the set-up with the clock at
// `reading` throughout.
RunAverage frozenClockAverage(const SetUp& setUp, Single reading);

// The spread of `runs` runs, one at each spreadReading.
GameSpread gameSpread(const SetUp& setUp, int runs = spreadRuns);
