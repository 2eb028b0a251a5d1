// A sweep as CSV (RFC 4180), lines ended by CR LF: a header row of set-up,
// mode, with --enemy or --ac the enemy (figures/figure_enemy.h, enemyField),
// field, in a relative sweep the offset, value (the field's own value there),
// the point's figures (sweep/point_record.h) and figure;
// then one record per set-up and value, set-up by set-up. Numbers are the
// shortest text that reads back to the same double (Singles widened
// exactly); a figure that is not known is an empty field.
#pragma once

#include <string>

#include "sweep/sweep_evaluation.h"

std::string sweepCsv(const SweepResult& result);
