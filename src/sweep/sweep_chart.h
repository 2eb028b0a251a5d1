// What a sweep's chart shows, for the terminal chart of its text and for its
// picture alike.
#pragma once

#include <string>

#include "charts/line_chart.h"
#include "sweep/sweep_evaluation.h"

// "expected damage by ac", and the hit points where the figure needs them.
std::string sweepTitle(const SweepResult& result);

// The chart of the sweep's figure: one series per set-up.
LineChart sweepChart(const SweepResult& result);
