// race's printers, one per format, each in a file of its own (text_output,
// csv_output, json_output), chosen here by the one table of
// figures/output_format.h.
#pragma once

#include <string>
#include <vector>

#include "figures/output_format.h"
#include "race/race_evaluation.h"

// The formats race prints, text first (the default).
std::vector<OutputFormat> raceFormats();

// Whether the printer of `format` shows the game's spread
// (RaceRequest::spread).
bool printsSpread(OutputFormat format);

// The result in `format`, one of raceFormats().
std::string raceOutput(const RaceResult& result, OutputFormat format,
                       const PrintSettings& settings);
