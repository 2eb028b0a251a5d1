// One hit of the character against the enemy, as a pure function of the
// inputs and the three rolls. The simulation and the exact analysis both go
// through these functions, so they share every store, floor and clamp.
//
// Each formula is evaluated one operation at a time, in the written order, in
// Extended, and rounded to Single where its result is stored. A store whose
// value lies beyond the Single range is the Overflow run-time error, raised
// from that store's site.
//
// Everything here is inline: the steps compile into the loops that play them,
// with no call passing 80-bit values through memory between two steps.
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

// The steps of a hit. The "rolled" parts are the floored values before any
// bonus or the + 1; the exact analysis feeds them in directly.

// floor((max - min + 1) * r1 + min)
inline Extended rolledBase(const HitInputs& inputs, Single r1) {
  const Extended min = inputs.minDamage;
  const Extended max = inputs.maxDamage;
  // Only the rolled part is floored; the bonuses keep their fractions.
  return floorSingle((max - min + Extended{1}) * static_cast<Extended>(r1) + min);
}

// rolled + strengthBonus (+ agilityBonus in bow mode), stored.
inline Single baseDamageOf(const HitInputs& inputs, Extended rolled) {
  Extended base = rolled + static_cast<Extended>(inputs.strengthBonus);
  if (inputs.mode == Mode::bow) {
    base = base + static_cast<Extended>(inputs.agilityBonus);
  }
  return storeSingle(base, ErrorSite::baseDamage);
}

// floor(r * roof): the rolled part of the blow and of the piercing roll.
inline Extended rolledPart(Single r, Single roof) {
  return floorSingle(static_cast<Extended>(r) * static_cast<Extended>(roof));
}

// rolled + 1, stored: blowRoll and pierceRoll. `site` tells the two stores
// apart in an Overflow report. (From the rolled part of a draw below 1 the
// store never overflows: |r * roof| stays below the largest Single.)
inline Single rollOf(Extended rolled, ErrorSite site) {
  return storeSingle(rolled + Extended{1}, site);
}

// enemyAc - pierceRoll, stored; below 0 it becomes 0.
inline Single effectiveAcOf(const HitInputs& inputs, Single pierceRoll) {
  const Single ac =
      storeSingle(static_cast<Extended>(inputs.enemyAc) - static_cast<Extended>(pierceRoll),
                  ErrorSite::effectiveAc);
  // Strict: an exact 0 (or -0) passes unchanged.
  return ac < 0 ? Single{0} : ac;
}

// ((baseDamage * blowRoll) / 100 - effectiveAc) + baseDamage, stored; below 0
// it becomes 0.
inline Single hitDamageOf(Single baseDamage, Single blowRoll, Single effectiveAc) {
  const Extended base = baseDamage;
  const Single damage = storeSingle(((base * static_cast<Extended>(blowRoll)) / Extended{100} -
                                     static_cast<Extended>(effectiveAc)) +
                                        base,
                                    ErrorSite::hitDamage);
  return damage < 0 ? Single{0} : damage;
}

// The whole hit, each draw taken when its step needs it: r1 = draw() for the
// damage, stored as baseDamage, then r2 = draw() for the powerful blow, then
// r3 = draw() for the piercing, then the armour and the damage. A fault at a
// store leaves the later draws untaken. `Draw` is any callable giving a Single.
template <class Draw>
inline HitOutcome playHit(const HitInputs& inputs, Draw&& draw) {
  HitOutcome hit;
  hit.baseDamage = baseDamageOf(inputs, rolledBase(inputs, draw()));
  hit.blowRoll = rollOf(rolledPart(draw(), inputs.powerfulBlow), ErrorSite::blowRoll);
  hit.pierceRoll = rollOf(rolledPart(draw(), inputs.armorPiercing), ErrorSite::pierceRoll);
  hit.effectiveAc = effectiveAcOf(inputs, hit.pierceRoll);
  hit.hitDamage = hitDamageOf(hit.baseDamage, hit.blowRoll, hit.effectiveAc);
  return hit;
}

// The whole hit for draws r1 (damage), r2 (powerful blow), r3 (piercing).
HitOutcome playHit(const HitInputs& inputs, Single r1, Single r2, Single r3);
