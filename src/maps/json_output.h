// A map as JSON in long form, with 2-space indents:
//   {"program", "version", "x": {"field", "from", "to", "step"}, "y": {...},
//    "figure", "enemy-hp",
//    "records": [{"set-up", "mode", FIELD-X, FIELD-Y, "figure", "best"}]}
// the records in the order of the CSV (maps/csv_output.h), the two fields
// under their own names; "best" only with several set-ups. Numbers read
// back to the same double; null for a figure with no value.
#pragma once

#include <string>
#include <string_view>

#include "maps/map_evaluation.h"

std::string mapJson(const MapResult& result, std::string_view version);
