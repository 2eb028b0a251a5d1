// A sweep as JSON, with 2-space indents:
//   {"program", "version", "field", "from", "to", "step", "relative" (true:
//    from, to and step are offsets from each set-up's own value), "figure",
//    "enemy-hp", "enemy" (figures/figure_enemy.h, enemyJson),
//    "records": [{"set-up", "mode", "offset" (relative only), "value", the
//                 point's figures (sweep/point_record.h), "figure"}]}
// Numbers read back to the same double, whole ones written as integers;
// null for a figure that is not known.
#pragma once

#include <string>
#include <string_view>

#include "sweep/sweep_evaluation.h"

std::string sweepJson(const SweepResult& result, std::string_view version);
