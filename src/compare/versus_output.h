// The printers of `compare --vs`, one per format, each in a file of its own
// (versus_text_output, versus_csv_output, versus_json_output,
// versus_markdown_output), chosen here
// by the one table of figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "compare/versus_evaluation.h"
#include "figures/output_format.h"

// The formats of the table, text first (the default).
std::vector<OutputFormat> versusFormats();

// Whether the printer of `format` shows every figure of every pair
// (VersusRequest::everyFigure), not the chosen one alone.
bool printsEveryFigure(OutputFormat format);

// The result in `format`, one of versusFormats().
std::string versusOutput(const VersusResult& result, OutputFormat format,
                         const PrintSettings& settings);
