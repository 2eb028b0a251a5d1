// explain as Markdown, for a forum post or a wiki page: the title, a table
// of the steps (a row per step, its formula and value), then the worth of a
// point as a table and the field to raise first. The same words and cells
// as the text (explain/explain_lines.h), through the shared Markdown printer
// (figures/markdown_table.h).
#pragma once

#include <string>

#include "explain/explain_evaluation.h"

std::string explainMarkdown(const ExplainResult& result);
