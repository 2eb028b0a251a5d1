// A sweep printed: a table with a chart and the crossings for a person, CSV
// and JSON records for other programs, an SVG picture to share.
#pragma once

#include <string>
#include <string_view>

#include "charts/line_chart.h"
#include "console/output_style.h"
#include "sweep/sweep_evaluation.h"

struct SweepTextStyle {
  int width = 80;     // the terminal's columns (80 when not a terminal)
  bool utf8 = false;  // braille chart, else ASCII
  // The chart's colours, and the best of each row in bold, else a trailing '*'.
  OutputStyle marks;
};

// "expected damage by ac", and the hit points where the figure needs them.
std::string sweepTitle(const SweepResult& result);

// The chart of the sweep's figure: one series per set-up.
LineChart sweepChart(const SweepResult& result);

// The title; the table, one row per value and one column (at least 12 wide,
// numbers right-aligned) per set-up, the best of each row marked; the chart;
// a line for every crossing ("bow overtakes sword at ac=35"). Lines end with
// "\n"; names are shown through terminalText.
std::string sweepText(const SweepResult& result, const SweepTextStyle& style);

// RFC 4180, lines ended by CR LF: a header row of set-up, mode, field, value,
// expected, sd, smallest, largest, p5, p50, p95, zero-chance, with hit points
// hits-to-kill, hits-50, hits-90, hits-99, and figure; then one record per
// set-up and value, set-up by set-up. Numbers are the shortest text that
// reads back to the same double (Singles widened exactly); a figure that is
// not known is an empty field.
std::string sweepCsv(const SweepResult& result);

// {"program", "version", "field", "from", "to", "step", "figure", "enemy-hp",
//  "records": [{"set-up", "mode", "value", the figures as in CSV, "figure"}]}
// with 2-space indents; numbers read back to the same double, whole ones
// written as integers; null for a figure that is not known.
std::string sweepJson(const SweepResult& result, std::string_view version);

// The chart as an SVG picture (charts/svg_chart.h).
std::string sweepSvg(const SweepResult& result);
