// What a sweep's chart shows, for the terminal chart of its text and for its
// picture alike.
#pragma once

#include <string>

#include "charts/line_chart.h"
#include "sweep/sweep_evaluation.h"

// "expected damage by ac" ("... by str offset from each set-up's own" in a
// relative sweep), and the hit points where the figure needs them;
// with --enemy or --ac, the enemy ("... against troll (armour class 40, 800
// hit points)").
std::string sweepTitle(const SweepResult& result);

// The chart of the sweep's figure: one series per set-up.
LineChart sweepChart(const SweepResult& result);
