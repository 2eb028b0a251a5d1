// A break-even as JSON, two-space indented:
//   {"program", "version", "field", "from", "to", "figure", "enemy-hp",
//    "enemy" (figures/figure_enemy.h, enemyJson),
//    "set-ups": [{"name", "mode", "fields"}, {...}] (the first is the one
//                whose field goes through the range),
//    "target": the second's figure | null,
//    "crossings": [{"ahead", "behind", "level-from", "from"}],
//    "level": [{"from", "to"}],
//    "notes": [the lines of the text (break_even/break_even_text.h)]}
// Numbers read back to the same double.
#pragma once

#include <string>
#include <string_view>

#include "break_even/break_even_evaluation.h"

std::string breakEvenJson(const BreakEvenResult& result, std::string_view version);
