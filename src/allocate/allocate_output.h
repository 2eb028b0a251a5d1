// allocate's printers, one per format, each in a file of its own, chosen
// here by the one table of figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "allocate/allocate_evaluation.h"
#include "figures/output_format.h"

// The formats allocate prints, text first (the default).
std::vector<OutputFormat> allocateFormats();

std::string allocateOutput(const AllocateResult& result, OutputFormat format,
                           const PrintSettings& settings);
