// A map's printers, one per format, each in a file of its own (text_output,
// csv_output, json_output, markdown_output, and the picture drawn by
// charts/svg_map.h),
// chosen here by the one table of figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "figures/output_format.h"
#include "maps/map_evaluation.h"

// The formats a map prints, text first (the default): those of sweep.
std::vector<OutputFormat> mapFormats();

std::string mapOutput(const MapResult& result, OutputFormat format, const PrintSettings& settings);
