// allocate as Markdown, for a forum post or a wiki page: the best split,
// its runners-up, the trade-off and the levelling as tables, the sentences
// around them as paragraphs. The same words and cells as the text
// (allocate/allocate_lines.h), through the shared Markdown printer
// (figures/markdown_table.h).
#pragma once

#include <string>

#include "allocate/allocate_evaluation.h"

std::string allocateMarkdown(const AllocateResult& result);
