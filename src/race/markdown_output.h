// A race as Markdown: the title as a paragraph, the table (a row per set-up
// and one for the tie; the best of each column in bold), and the lines under
// it as paragraphs (figures/markdown_table.h).
#pragma once

#include <string>

#include "race/race_evaluation.h"

std::string raceMarkdown(const RaceResult& result);
