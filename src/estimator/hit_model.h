// One hit of the character against the enemy, as a pure function of the
// inputs and the three rolls. The simulation and the exact analysis both go
// through these functions, so they share every store, floor and clamp.
//
// Each formula is evaluated one operation at a time, in the written order, in
// Extended, and rounded to Single where its result is stored. A store whose
// value lies beyond the Single range is the Overflow run-time error, raised
// from this file's line of that store.
#pragma once

#include "estimator/estimator_state.h"
#include "numerics/arithmetic.h"

// What a hit depends on, copied from the record.
struct HitInputs {
  Single minDamage = 0;
  Single maxDamage = 0;
  Single strengthBonus = 0;
  Single agilityBonus = 0;  // added in bow mode only
  Single powerfulBlow = 0;
  Single armorPiercing = 0;
  Single enemyAc = 0;
  Mode mode = Mode::weapon;
};

HitInputs hitInputsOf(const EstimatorState& state, Mode mode);

// The stored values of one hit, in the order they are stored.
struct HitOutcome {
  Single baseDamage = 0;
  Single blowRoll = 0;
  Single pierceRoll = 0;
  Single effectiveAc = 0;
  Single hitDamage = 0;
};

// The whole hit for draws r1 (damage), r2 (powerful blow), r3 (piercing).
HitOutcome playHit(const HitInputs& inputs, Single r1, Single r2, Single r3);

// The steps of a hit. The "rolled" parts are the floored values before any
// bonus or the + 1; the exact analysis feeds them in directly.

// floor((max - min + 1) * r1 + min)
Extended rolledBase(const HitInputs& inputs, Single r1);
// rolled + strengthBonus (+ agilityBonus in bow mode), stored.
Single baseDamageOf(const HitInputs& inputs, Extended rolled);
// floor(r * roof): the rolled part of the blow and of the piercing roll.
Extended rolledPart(Single r, Single roof);
// rolled + 1, stored: blowRoll and pierceRoll. `where` tells the two stores
// apart in an Overflow report.
Single rollOf(Extended rolled, ErrorSite site);
// enemyAc - pierceRoll, stored; below 0 it becomes 0.
Single effectiveAcOf(const HitInputs& inputs, Single pierceRoll);
// ((baseDamage * blowRoll) / 100 - effectiveAc) + baseDamage, stored; below 0
// it becomes 0.
Single hitDamageOf(Single baseDamage, Single blowRoll, Single effectiveAc);
