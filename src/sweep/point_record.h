// The figures of one point as the records of every format hold them (CSV
// columns, JSON keys): one list, so the two cannot disagree on a figure or
// its name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "figures/record_text.h"
#include "sweep/sweep_point.h"

struct RecordField {
  std::string_view key;
  std::optional<RecordNumber> value;  // nullopt: not known
};

// expected, sd, smallest, largest, p5, p50, p95, zero-chance and, with
// `kill`, hits-to-kill, hits-50, hits-90, hits-99 and kill-bound (how far
// the chances behind them can be off); each in the precision it is held in
// (the damages Singles).
std::vector<RecordField> pointRecord(const PointResult& point, bool kill);
