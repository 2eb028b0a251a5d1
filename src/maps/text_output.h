// A map as text for a person: the title, then the map drawn in the
// terminal's cells (charts/terminal_map.h). Lines end with "\n"; names are
// shown through terminalText.
#pragma once

#include <string>

#include "console/text_columns.h"
#include "maps/map_evaluation.h"

std::string mapText(const MapResult& result, const TextStyle& style);
