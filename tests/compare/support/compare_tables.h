// The compare tables of the printers' tests: two set-ups with figures
// chosen so that every kind of row and mark shows.
#pragma once

#include <algorithm>
#include <optional>

#include "compare/compare_table.h"

namespace compare_tables {

// The nine numbers stand in the order the printers' set-up type takes them; moving one changes
// another property of the sword without an error.
inline ::SetUp sword() { return {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}}; }
inline ::SetUp longbow() { return {Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}}; }

inline SetUpFigures figures(Integer16 average, Single largest, Single smallest, double expected,
                            std::optional<double> hits99 = 12, double bound = 0) {
  SetUpFigures f;
  f.game = GameEstimate{GameOutcome::played, average, largest, smallest};
  // The sum is taken in int and clamped before the cast: an average of 32767 plus 2 gives 32769,
  // which is held at 32767 instead of wrapping round.
  const auto near = [&](int by) {
    return static_cast<Integer16>(std::clamp(average + by, -32768, 32767));
  };
  f.spread = GameSpread{1000, 0, near(-2), near(-1), near(1), near(2)};
  HitFigures h;
  h.expected = expected;
  h.sd = 4.125;
  h.smallest = 0;
  h.largest = largest;
  h.p5 = 3.5f;
  h.p50 = static_cast<Single>(expected);
  h.p95 = largest - 1;
  h.zeroChance = 0.0625;
  KillFigures k;
  // The 1000 is fixed here and does not follow enemyHp. An expected 22.5 gives about 44.4 hits;
  // expected must not be zero.
  k.hitsToKill = 1000 / expected;
  k.hits50 = 9;
  k.hits90 = 11;
  k.hits99 = hits99;
  k.bound = bound;
  h.kill = k;
  f.exact = h;
  return f;
}

// Only the longbow lacks hits99 and only the sword has a bound above zero, so each case stands
// beside its opposite.
inline CompareTable twoSetUps(std::optional<double> enemyHp = 1000) {
  return compareTable(
      {"sword", "longbow"}, {sword(), longbow()},
      {figures(22, 31.4f, 12, 22.5, 12, 0.0002), figures(25, 40.2f, 10, 24.75, std::nullopt)},
      {.hitPoints = enemyHp});
}

}  // namespace compare_tables
