// A map as Markdown, for a forum post or a wiki page: the title, then one
// table with a row per value of the second field (rising) and a column per
// value of the first, each cell the set-up best there ("none ahead" where no
// set-up is) or, with one set-up, its figure as sweep's tables write it
// (sweep/sweep_cells.h); then the note for "never" where a cell says it.
// Through the shared Markdown printer (figures/markdown_table.h); no
// colours (the svg format draws the map).
#pragma once

#include <string>

#include "maps/map_evaluation.h"

std::string mapMarkdown(const MapResult& result);
