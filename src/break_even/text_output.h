// A break-even as text for a person: the title, the second set-up's figure
// and the range, then a line for each crossing and level stretch (or
// "never in this range"). Lines end with "\n"; names are shown through
// terminalText.
#pragma once

#include <string>

#include "break_even/break_even_evaluation.h"
#include "console/text_columns.h"

std::string breakEvenText(const BreakEvenResult& result, const TextStyle& style);
