#include "estimator/hit_model.h"

namespace {

// The formulas' constants are Singles; every Single is exactly an Extended.
constexpr Extended one = 1;
constexpr Extended hundred = 100;

}  // namespace

HitInputs hitInputsOf(const EstimatorState& state, Mode mode) {
  return HitInputs{state.minDamage,    state.maxDamage,     state.strengthBonus,
                   state.agilityBonus, state.powerfulBlow, state.armorPiercing,
                   state.enemyAc,      mode};
}

Extended rolledBase(const HitInputs& inputs, Single r1) {
  const Extended min = inputs.minDamage;
  const Extended max = inputs.maxDamage;
  // Only the rolled part is floored; the bonuses keep their fractions.
  return floorSingle((max - min + one) * static_cast<Extended>(r1) + min);
}

Single baseDamageOf(const HitInputs& inputs, Extended rolled) {
  Extended base = rolled + static_cast<Extended>(inputs.strengthBonus);
  if (inputs.mode == Mode::bow) {
    base = base + static_cast<Extended>(inputs.agilityBonus);
  }
  return storeSingle(base, ErrorSite::baseDamage);
}

Extended rolledPart(Single r, Single roof) {
  return floorSingle(static_cast<Extended>(r) * static_cast<Extended>(roof));
}

Single rollOf(Extended rolled, ErrorSite site) { return storeSingle(rolled + one, site); }

Single effectiveAcOf(const HitInputs& inputs, Single pierceRoll) {
  const Single ac =
      storeSingle(static_cast<Extended>(inputs.enemyAc) - static_cast<Extended>(pierceRoll),
                  ErrorSite::effectiveAc);
  // Strict: an exact 0 (or -0) passes unchanged.
  return ac < 0 ? Single{0} : ac;
}

Single hitDamageOf(Single baseDamage, Single blowRoll, Single effectiveAc) {
  const Extended base = baseDamage;
  const Single damage = storeSingle(
      ((base * static_cast<Extended>(blowRoll)) / hundred - static_cast<Extended>(effectiveAc)) +
          base,
      ErrorSite::hitDamage);
  return damage < 0 ? Single{0} : damage;
}

HitOutcome playHit(const HitInputs& inputs, Single r1, Single r2, Single r3) {
  HitOutcome hit;
  hit.baseDamage = baseDamageOf(inputs, rolledBase(inputs, r1));
  hit.blowRoll = rollOf(rolledPart(r2, inputs.powerfulBlow), ErrorSite::blowRoll);
  hit.pierceRoll = rollOf(rolledPart(r3, inputs.armorPiercing), ErrorSite::pierceRoll);
  hit.effectiveAc = effectiveAcOf(inputs, hit.pierceRoll);
  hit.hitDamage = hitDamageOf(hit.baseDamage, hit.blowRoll, hit.effectiveAc);
  return hit;
}
