// An allocate request from a set-up written inline, for the tests of
// allocate and its benchmark.
#pragma once

#include <optional>
#include <vector>

#include "allocate/allocate_request.h"
#include "setups/set_up_text.h"

inline AllocateRequest requestOf(const char* setUp, std::vector<SetUpField> fields,
                                 std::int64_t points, ChosenFigure goal = {},
                                 std::optional<double> enemyHp = std::nullopt) {
  std::string error;
  AllocateRequest r;
  r.setUp.name = "it";
  r.setUp.setUp = parseInlineSetUp(setUp, error)->setUp;
  r.fields = std::move(fields);
  r.points = points;
  r.goal = goal;
  r.enemy.hitPoints = enemyHp;
  return r;
}
