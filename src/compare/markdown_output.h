// The compare table as Markdown, for a forum post or a wiki page: one
// table (a column per set-up; the mode, the inputs and each group's
// figures in rows under the group's title in bold; the best of each row in
// bold), then the notes and the summary line as paragraphs. The same cells
// as the text (compare/compare_cells.h), through the shared Markdown
// printer (figures/markdown_table.h).
#pragma once

#include <string>

#include "compare/compare_table.h"

std::string compareMarkdown(const CompareTable& table);
