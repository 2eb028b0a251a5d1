// A break-even as CSV (RFC 4180), lines ended by CR LF: a header row of
// kind, ahead, behind, with --enemy or --ac the enemy (figures/figure_enemy.h,
// enemyField), field, level-from, from, to; then one record per
// crossing (kind "crossing": `ahead` better from `from` on, level from
// `level-from`, `to` empty) and per level stretch (kind "level": from `from`
// to `to`, no set-up ahead), in the order of their values. No record where
// nothing crosses and nothing is level. Numbers are the shortest text that
// reads back to the same double (Singles widened exactly).
#pragma once

#include <string>

#include "break_even/break_even_evaluation.h"

std::string breakEvenCsv(const BreakEvenResult& result);
