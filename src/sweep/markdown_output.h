// A sweep as Markdown, for a forum post or a wiki page: the title, then
// one table (a row per value, a column per set-up, the best of each row in
// bold), then the notes and a line for every crossing, as paragraphs. The
// same cells as the text (sweep/sweep_cells.h), through the shared Markdown
// printer (figures/markdown_table.h); no chart (the svg format draws it).
#pragma once

#include <string>

#include "sweep/sweep_evaluation.h"

std::string sweepMarkdown(const SweepResult& result);
