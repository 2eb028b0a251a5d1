// The exact figures of one hit of a set-up, and what they say about an enemy
// with a given number of hit points. Every figure comes from the exact
// distribution of one hit (estimator/exact_distribution.h): the rolls taken
// as ideal uniform values, every damage the hit model's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"
#include "numerics/arithmetic.h"
#include "setups/set_up.h"

// What to work out beyond the fixed figures.
struct FigureRequest {
  // Kill figures against an enemy of this many hit points (positive, finite).
  std::optional<double> enemyHp = std::nullopt;
  // One more percentile, 1..99 (e.g. 25 for p25).
  std::optional<int> percentile = std::nullopt;
  // With enemyHp: also the chance to kill within this many hits (0: none).
  int killWithin = 0;
  // With enemyHp: the expected hits and the hits for 50, 90 and 99%; a
  // printer that shows only the chance within killWithin hits leaves them out.
  bool killFigures = true;
  // With enemyHp: also the fewest hits whose chance to kill reaches this
  // percentage (above 0, below 100), where it is none of 50, 90 and 99.
  std::optional<double> hitsPercent = std::nullopt;
  // The work the kill figures may take, in hit evaluations: their cells are
  // as fine as the accuracy goal needs and this permits (a command working
  // out many at once gives each a share).
  double killAllowance = exactWorkBudget;
  // And the memory they may take, in bytes (a share where several are
  // worked out at once).
  double killMemory = killMemoryBudget;
};

struct KillFigures {
  // Expected number of hits; nullopt when no hit ever does damage.
  std::optional<double> hitsToKill;
  // Fewest hits whose chance to kill reaches 50, 90, 99%; nullopt when no
  // hit ever does damage (or when not asked for). Beyond 2^53 hits, the
  // nearest double.
  std::optional<double> hits50;
  std::optional<double> hits90;
  std::optional<double> hits99;
  // The same for the request's hitsPercent (kept in askedPercent), where it
  // is none of those.
  std::optional<double> hitsAsked;
  double askedPercent = 0;
  // The chance to kill within the request's killWithin hits.
  std::optional<double> withinHits;
  // How far the chances behind these figures can be from the true ones
  // (0: exact), proved by their lower and upper bounds: the chance within
  // killWithin hits, and those at and one below each of hits50, hits90,
  // hits99 and hitsAsked.
  double bound = 0;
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

// Whether figuresRefusal refuses the set-up for its values themselves (too
// large to count, too many rolls, hits that overflow), whatever is asked of
// it: a command can still show what needs no exact figures (the game's own
// estimate), where a refusal for the work they would take stops it.
bool refusedForItsValues(const SetUp& setUp);

// What the figures cost, in the exact analysis' units of work
// (figures/figures_cost.h); nullopt when figuresRefusal refuses them.
std::optional<double> figuresWork(const SetUp& setUp, const FigureRequest& request);

// The most memory working out the figures takes, in bytes, from the same
// counts (the roll pairs, a list of every damage where that is short, the
// kill figures' share); nullopt when figuresRefusal refuses them.
std::optional<double> figuresMemory(const SetUp& setUp, const FigureRequest& request);

// The distribution of the hits to kill an enemy of the request's enemyHp
// (given) that the kill figures are made from, within the request's
// allowance and memory; nullopt with `why` set as hitFigures sets it.
std::optional<HitsToKill> killDistributionOf(const SetUp& setUp, const FigureRequest& request,
                                             std::string& why);

// The figures, or nullopt with `why` set to the refusal's reason.
std::optional<HitFigures> hitFigures(const SetUp& setUp, const FigureRequest& request,
                                     std::string& why);
