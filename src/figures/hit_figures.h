// The exact figures of one hit of a set-up, and what they say about an enemy
// with a given number of hit points. Every figure comes from the exact
// distribution of one hit (estimator/exact_distribution.h): the rolls taken
// as ideal uniform values, every damage the hit model's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numerics/arithmetic.h"
#include "setups/set_up.h"

// What to work out beyond the fixed figures.
struct FigureRequest {
  // Kill figures against an enemy of this many hit points (positive, finite).
  std::optional<double> enemyHp = std::nullopt;
  // One more percentile, 1..99 (e.g. 25 for p25).
  std::optional<int> percentile = std::nullopt;
  // With enemyHp: the kill table reaches at least this many hits.
  int killWithin = 0;
};

// The kill table ends at the first hit whose chance is certain, or here.
inline constexpr int killHitLimit = 1000;

struct KillFigures {
  // Expected number of hits; nullopt when no hit ever does damage.
  std::optional<double> hitsToKill;
  // Fewest hits whose chance to kill reaches 50, 90, 99%; nullopt when not
  // reached within the kill table.
  std::optional<int> hits50;
  std::optional<int> hits90;
  std::optional<int> hits99;
  // [n - 1]: the chance to kill within n hits. Ends at the table's limit or
  // at the first n whose chance is 1.
  std::vector<double> withinHits;
  // How far the chances can be off (0: exact), from the grid they are
  // counted on.
  double accuracy = 0;

  // The chance to kill within k >= 1 hits; nullopt beyond the table unless
  // the table ended at certainty.
  std::optional<double> within(int k) const;
};

struct HitFigures {
  double expected = 0;  // expected damage
  // Decimals of `expected` that are certain: 2, fewer only where it is summed
  // in closed form and the rounding of the hits could move the last.
  int expectedDecimals = 2;
  double sd = 0;        // its standard deviation
  Single smallest = 0;  // smallest and largest possible damage
  Single largest = 0;
  Single p5 = 0;  // smallest damage d with P(damage <= d) >= 5%, and so on
  Single p50 = 0;
  Single p95 = 0;
  double zeroChance = 0;  // P(damage = 0), 0..1
  // The requested percentile, when asked for.
  std::optional<Single> percentile;
  // With enemyHp.
  std::optional<KillFigures> kill;
};

// Why the figures of this set-up would not be worked out within about a
// second (one line, e.g. "the damage range is too large for the exact
// figures"), or nullopt when they will be. Cheap: callers refuse up front.
std::optional<std::string> figuresRefusal(const SetUp& setUp, const FigureRequest& request);

// The figures, or nullopt with `why` set to the refusal's reason.
std::optional<HitFigures> hitFigures(const SetUp& setUp, const FigureRequest& request,
                                     std::string& why);
