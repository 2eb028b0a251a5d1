// What a hit depends on, written as the tests name it: the damage bounds
// first, the rest 0 unless given.
#pragma once

#include "estimator/hit_model.h"

inline HitInputs inputsOf(Single min, Single max, Single blow = 0, Single piercing = 0,
                          Single ac = 0, Single strength = 0, Single agility = 0,
                          Mode mode = Mode::weapon) {
  HitInputs in;
  in.minDamage = min;
  in.maxDamage = max;
  in.powerfulBlow = blow;
  in.armorPiercing = piercing;
  in.enemyAc = ac;
  in.strengthBonus = strength;
  in.agilityBonus = agility;
  in.mode = mode;
  return in;
}
