#include "estimator/hit_simulator.h"

#include "console/screen.h"
#include "estimator/hit_model.h"

namespace {

void announce(Screen& screen) {
  printItem(screen, "", Separator::LineEnd);
  printItem(screen, "Now simulating average damage for 10000 hits.", Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
  // The colour is taken when the text is written: "Please wait..." keeps
  // blinking through the whole run.
  setForeground(screen, 23, ErrorSite::cannotFail);
  printItem(screen, "Please wait...", Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
  setForeground(screen, 7, ErrorSite::cannotFail);
}

// A draw is never taken from a generator left running: it always starts from
// the clock's reading of this very moment.
Single draw(RandomSource& random, TimeOfDay& clock) {
  reseed(random, static_cast<double>(clock.clockSeconds()));
  return nextRandom(random);
}

}  // namespace

void playHits(EstimatorState& state, Mode mode, RandomSource& random, TimeOfDay& clock) {
  const HitInputs inputs = hitInputsOf(state, mode);
  Single counter = 0;
  countingLoop(counter, 1, hitCount, 1, ErrorSite::cannotFail, [&] {
    const Single r1 = draw(random, clock);
    state.baseDamage = baseDamageOf(inputs, rolledBase(inputs, r1));
    const Single r2 = draw(random, clock);
    state.blowRoll = rollOf(rolledPart(r2, inputs.powerfulBlow), ErrorSite::blowRoll);
    const Single r3 = draw(random, clock);
    state.pierceRoll = rollOf(rolledPart(r3, inputs.armorPiercing), ErrorSite::pierceRoll);
    state.effectiveAc = effectiveAcOf(inputs, state.pierceRoll);
    state.hitDamage = hitDamageOf(state.baseDamage, state.blowRoll, state.effectiveAc);
    state.hitTable[toInteger16(counter, ErrorSite::cannotFail)] = state.hitDamage;
    state.totalDamage = storeSingle(
        static_cast<Extended>(state.totalDamage) + static_cast<Extended>(state.hitDamage),
        ErrorSite::totalDamage);
  });
}

void HitSimulator::run(Console& console, EstimatorState& state, Mode mode, RandomSource& random,
                       TimeOfDay& clock) {
  announce(console.screen);
  // Nothing is printed while the hits are played; the announcement must be
  // on view before the wait begins.
  showOutput(console);
  playHits(state, mode, random, clock);
  clearScreen(console.screen);
}
