// compare's printers, one per format, each in a file of its own
// (text_output, csv_output, json_output, markdown_output, and the picture drawn by
// charts/svg_chart.h), chosen here by the one table of figures/output_format.h.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "compare/compare_evaluation.h"
#include "figures/output_format.h"

// The formats compare prints, text first (the default).
std::vector<OutputFormat> compareFormats();

// Whether the printer of `format` draws the distributions of one hit rather
// than the table (CompareRequest::distributions).
bool printsDistributions(OutputFormat format);

// The result in `format`, one of compareFormats().
std::string compareOutput(const CompareResult& result, OutputFormat format,
                          const PrintSettings& settings);
