// A hit of a set-up taken apart in the order the hit model works it out
// (estimator/hit_model.h): the bonuses, the rolls and what each can be, the
// armour left, the damage and its chance of 0, and its exact figures. Every
// value is the model's own, worked out here once for every printer.
#pragma once

#include <optional>
#include <string>

#include "figures/hit_figures.h"
#include "setups/set_up.h"

// The whole numbers a roll can give, from `low` to `high`, and what it is
// on average; `even` when each is as likely as the others.
struct RollRange {
  double low = 0;
  double high = 0;
  double count = 1;
  double mean = 0;
  bool even = true;
};

struct HitSteps {
  SetUp setUp;
  HitInputs inputs;       // the bonuses as the form stores them
  RollRange rolled;       // floor((max - min + 1) x roll + min)
  Single lowestBase = 0;  // the rolled part's ends plus the bonuses, stored
  Single highestBase = 0;
  RollRange blow;       // floor(roll x powerful blow) + 1
  RollRange pierce;     // floor(roll x armour piercing) + 1
  Single lowestAc = 0;  // enemy AC - piercing roll, at least 0
  Single highestAc = 0;
  double meanAc = 0;
  double acGoneChance = 0;  // the piercing roll takes all of the AC
  // Where the chance of 0 comes from: with the highest effective AC and
  // the lowest blow roll, every base damage up to this one gives 0; the
  // lowest effective AC at which the lowest base damage still gives 0.
  std::optional<Single> largestZeroBase;
  std::optional<Single> lowestZeroAc;
  HitFigures figures;  // expected, spread, percentiles, chance of 0; kill figures
};

// nullopt with `why` set where the figures are refused.
std::optional<HitSteps> hitSteps(const SetUp& setUp, const FigureRequest& request,
                                 std::string& why);
