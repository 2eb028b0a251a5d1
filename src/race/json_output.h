// A race as JSON, two-space indented:
//   {"program": "damage-estimator", "version": V, "enemy-hp": N,
//    "enemy": (figures/figure_enemy.h, enemyJson),
//    "set-ups": [{"name", "mode", "fields": {every field of the mode},
//                 "wins": {"chance", "low", "high"},
//                 "hits-to-kill": number | null (never),
//                 with the spread also "expected" and
//                 "game-spread" (figures/set_up_record.h)}],
//    "tie": {"chance", "low", "high"},
//    "rounds": {"expected", "low", "high"} | null (nobody ever kills),
//    "accuracy": the most any chance can be off,
//    "sentence": the quotable line with two set-ups, else null}
// "low" and "high" bound the true figure. Numbers read back to the same
// double.
#pragma once

#include <string>
#include <string_view>

#include "race/race_evaluation.h"

std::string raceJson(const RaceResult& result, std::string_view version);
