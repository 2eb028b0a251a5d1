// What an allocate is asked for, as its command line gives it, and why it
// may be refused before anything runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "allocate/split_search.h"
#include "figures/figure_choice.h"
#include "figures/figure_enemy.h"
#include "figures/hit_figures.h"
#include "setups/resolve_set_ups.h"

// How the best splits are found.
enum class SearchMethod : std::uint8_t {
  automatic,   // every split where that is cheap, the bounded search beyond
  everySplit,  // every split, always (the tests' brute force)
  bounded,     // the bounded search wherever it is proven (the tests)
};

struct AllocateRequest {
  NamedSetUp setUp;                // with the enemy's armour class, where it has one
  std::int64_t points = 0;         // N, 0 or more
  std::vector<SetUpField> fields;  // 1 or more, each once, each of the set-up's mode
  ChosenFigure goal;               // what the points are spent for
  FigureEnemy enemy = {};          // with hit points for the kill goals
  std::size_t runnersUp = 5;       // shown within the window of the best
  SearchMethod method = SearchMethod::automatic;
};

// The most fields a split may spread over (every field of a bow).
inline constexpr std::size_t maxAllocatedFields = 9;

// +1 where a point more in `field` can only help every figure (strength,
// agility, damage, powerful blow, armour piercing), -1 where it can only
// hurt (a requirement, the enemy's armour class).
int directionOf(SetUpField field);

// Whether every figure of the set-up is proven to move with each field the
// way directionOf says, for every split, so that the bounded search holds
// (allocate/split_search.h). Each roll taken as fixed, every step of a hit
// is a store, a floor, a sum or a product that never falls as its operand
// rises: the bonus with strength or agility, the rolled damage with the
// minimum (by 1 - roll) and the maximum (by roll), the blow roll with the
// powerful blow, the piercing roll with the armour piercing, the effective
// AC with the AC and against the piercing roll. The damage,
// base x (1 + blow roll / 100) - effective AC, clamped at 0, rises with the
// base damage and the blow roll while every blow roll is 1 or more, that is
// while the powerful blow is 0 or more (below 0 base damage there is then
// none: the clamp makes it 0). So every hit of a split with a point more
// where it helps is at least the hit of the same rolls without it, and every
// figure (expected damage, percentiles, the chance of 0, the chances to kill
// and the hits they take) follows.
bool searchIsBounded(const SetUp& setUp);

// The set-up with `split[i]` points added to `fields[i]`.
SetUp withPoints(const SetUp& setUp, const std::vector<SetUpField>& fields, const Split& split);

// "str+12,agi+28".
std::string splitText(const std::vector<SetUpField>& fields, const Split& split);

// What the figures of one split are asked for.
FigureRequest splitFigureRequest(const AllocateRequest& request);

// The figures worked out for every split of every budget up to N, in the
// units of figures/figures_cost.h: the count of splits times the dearest
// split's figures. Nullopt where a split's own figures are refused.
std::optional<double> allocateWork(const AllocateRequest& request, std::string& why);

// Why the allocate cannot run ("40 points over 3 fields are 12341 splits,
// which would take more than about a minute to work out"), nullopt when it
// can.
std::optional<std::string> allocateRefusal(const AllocateRequest& request);
