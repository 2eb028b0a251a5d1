// Every value of one estimation. One record lives for the whole run and is
// reset, not re-created, at every start.
#pragma once

#include <array>

#include "console/text_string.h"
#include "numerics/arithmetic.h"

constexpr int hitCount = 10000;

// Slot i holds the damage of hit i; slot 0 is never written or read.
using HitTable = std::array<Single, hitCount + 1>;

enum class Mode { weapon, bow };

struct EstimatorState {
  HitTable hitTable{};
  Single boostedStrength = 0;
  Single boostedAgility = 0;
  Single minDamage = 0;
  Single maxDamage = 0;
  Single requiredStrength = 0;
  Single requiredAgility = 0;
  Single enemyAc = 0;
  Single powerfulBlow = 0;
  Single armorPiercing = 0;
  Single strengthBonus = 0;
  Single agilityBonus = 0;
  Single baseDamage = 0;
  Single blowRoll = 0;
  Single pierceRoll = 0;
  Single effectiveAc = 0;
  Single hitDamage = 0;
  Single totalDamage = 0;
  Integer16 averageDamage = 0;
  Single maximumDamage = 0;
  Single minimumDamage = 0;
  TextString modeAnswer;
  TextString againAnswer;
};

void resetEstimatorState(EstimatorState& state);
