#include "estimator/hit_simulator.h"

#include "console/screen.h"
#include "estimator/hit_model.h"

namespace {

// The addresses an Overflow report gives for the run's own stores (segment:
// this file's number).
constexpr RollSites runRollSites{ErrorLocation{0x1667, 0x002A}, ErrorLocation{0x1667, 0x002C}};
constexpr ErrorLocation totalDamageSite{0x1667, 0x0031};

void announce(Screen& screen) {
  printItem(screen, "", Separator::LineEnd);
  printItem(screen, "Now simulating average damage for 10000 hits.", Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
  // The colour is taken when the text is written: "Please wait..." keeps
  // blinking through the whole run.
  setForeground(screen, 23);
  printItem(screen, "Please wait...", Separator::LineEnd);
  printItem(screen, "", Separator::LineEnd);
  setForeground(screen, 7);
}

}  // namespace

void playHits(EstimatorState& state, Mode mode, RandomSource& random, TimeOfDay& clock) {
  const HitInputs inputs = hitInputsOf(state, mode);
  // A draw is never taken from a generator left running: it always starts
  // from the clock's reading of this very moment.
  const auto draw = [&] {
    reseed(random, static_cast<double>(clock.clockSeconds()));
    return nextRandom(random);
  };
  for (int i = 1; i <= hitCount; ++i) {
    const HitOutcome hit = playHit(inputs, draw, runRollSites);
    state.baseDamage = hit.baseDamage;
    state.blowRoll = hit.blowRoll;
    state.pierceRoll = hit.pierceRoll;
    state.effectiveAc = hit.effectiveAc;
    state.hitDamage = hit.hitDamage;
    state.hitTable[i] = hit.hitDamage;
    state.totalDamage =
        storeSingle(static_cast<Extended>(state.totalDamage) + static_cast<Extended>(hit.hitDamage),
                    totalDamageSite);
  }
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
