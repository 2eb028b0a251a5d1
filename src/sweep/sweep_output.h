// sweep's printers, one per format, each in a file of its own (text_output,
// csv_output, json_output, markdown_output, and the chart's picture drawn by
// charts/svg_chart.h), chosen here by the one table of figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "figures/output_format.h"
#include "sweep/sweep_evaluation.h"

// The formats sweep prints, text first (the default).
std::vector<OutputFormat> sweepFormats();

// The result in `format`, one of sweepFormats().
std::string sweepOutput(const SweepResult& result, OutputFormat format,
                        const PrintSettings& settings);
