// The compare table as JSON, two-space indented:
//   {"program": "damage-estimator", "version": V, "enemy-hp": N | null,
//    "enemy": {"name", "ac", "hp"} | null (without --enemy or --ac),
//    "baseline": the name of the set-up vs-baseline compares with,
//    "set-ups": [{"name", "mode", "fields": {every field of the mode},
//                 "game": {"game-average",
//                          "game-spread": {"runs", "overflows", "lowest",
//                                          "p5", "p95", "highest"} | null,
//                          "game-largest", "game-smallest",
//                          "game-overflow": null | "hit" | "average"},
//                 "exact": {"expected", "sd", "smallest", "largest", "p5",
//                           "p50", "p95", "zero-chance"},
//                 "kill": {"hits-to-kill", "hits-50", "hits-90", "hits-99"}
//                         | null (without hit points),
//                 "vs-baseline": number | null}]}
// A figure that is not known is null. Numbers read back to the same double
// (a Single widened exactly); whole ones are written without a fraction.
#pragma once

#include <string>
#include <string_view>

#include "compare/compare_table.h"

std::string compareJson(const CompareTable& table, std::string_view version);
