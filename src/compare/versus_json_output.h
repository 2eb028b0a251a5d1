// The table of `compare --vs` as JSON, two-space indented:
//   {"program": "damage-estimator", "version": V, "figure": "expected",
//    "enemies": [{"name", "ac", "hp" | null, "weight" | null}],
//    "records": [{"set-up", "mode", "enemy", every figure
//                 (VersusTable::recordKeys), "figure"}],
//    "scores": [{"set-up", "score"}] | null (without weights),
//    "best-for-mix": ["mace"] | null (without weights)}
// one record per set-up and enemy, set-up by set-up. Numbers as compare's
// JSON writes them; null for a figure that is not known.
#pragma once

#include <string>
#include <string_view>

#include "compare/versus_table.h"

std::string versusJson(const VersusTable& table, std::string_view version);
