// A break-even as Markdown: the title and the second set-up's figure as
// paragraphs, then a paragraph for each crossing and level stretch, as the
// text says them (figures/markdown_table.h).
#pragma once

#include <string>

#include "break_even/break_even_evaluation.h"

std::string breakEvenMarkdown(const BreakEvenResult& result);
