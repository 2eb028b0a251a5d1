// break-even's printers, one per format, each in a file of its own
// (text_output, csv_output, json_output), chosen here by the one table of
// figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "break_even/break_even_evaluation.h"
#include "figures/output_format.h"

// The formats break-even prints, text first (the default).
std::vector<OutputFormat> breakEvenFormats();

// The result in `format`, one of breakEvenFormats().
std::string breakEvenOutput(const BreakEvenResult& result, OutputFormat format,
                            const PrintSettings& settings);
