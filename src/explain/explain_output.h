// explain's printers, one per format, each in a file of its own, chosen
// here by the one table of figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "explain/explain_evaluation.h"
#include "figures/output_format.h"

// The formats explain prints, text first (the default).
std::vector<OutputFormat> explainFormats();

std::string explainOutput(const ExplainResult& result, OutputFormat format,
                          const PrintSettings& settings);
