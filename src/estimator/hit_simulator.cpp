#include "estimator/hit_simulator.h"

#include <array>
#include <cstdint>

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

// totalDamage + hit, stored. The sum of two Singles formed in binary64 and
// rounded once more to a Single is the Single nearest the exact sum, as the
// Extended sum is (53 >= 2 x 24 + 2 bits); and within 2^74 of the overflow
// bound a sum of two Singles is a multiple of 2^79, so the binary64 sum
// reaches the bound exactly when the exact sum does.
inline Single addedToTotal(Single total, Single hit) {
  const double sum = static_cast<double>(total) + static_cast<double>(hit);
  if (__builtin_expect(__builtin_fabs(sum) >= static_cast<double>(singleOverflowBound), 0)) {
    raiseRunTimeError(ErrorNumber::overflow, totalDamageSite);
  }
  return static_cast<Single>(sum);
}

// The hits already played while the clock's seedWord is `seedWord`, by the
// low byte of the state before the hit's first draw. Every draw reseeds, so a
// hit whose three readings share one seedWord depends on nothing but that
// low byte (which runs through its own cycle of 256): a run repeats at most
// 256 different hits per seedWord, and the clock moves on only every few
// hundred hits.
struct PlayedHits {
  std::uint32_t seedWord = 0x10000;  // no seedWord: the memo is empty
  std::array<bool, 256> known{};
  std::array<HitOutcome, 256> hit{};
  std::array<std::uint32_t, 256> stateAfter{};  // the generator after the third draw
};

}  // namespace

void playHits(EstimatorState& state, Mode mode, RandomSource& random, TimeOfDay& clock) {
  const HitInputs inputs = hitInputsOf(state, mode);
  PlayedHits played;
  for (int i = 1; i <= hitCount; ++i) {
    const std::uint32_t low = random.randomState & 0xFF;
    std::array<Single, 3> readings{};
    readings[0] = clock.clockSeconds();
    const std::uint32_t seedWord = seedWordOf(readings[0]);
    if (seedWord != played.seedWord) {
      played.seedWord = seedWord;
      played.known.fill(false);
    }
    int taken = 1;  // readings taken for this hit
    if (played.known[low]) {
      // The three readings back to back: nothing between them but the test.
      readings[1] = clock.clockSeconds();
      readings[2] = clock.clockSeconds();
      taken = 3;
      if (seedWordOf(readings[1]) == seedWord && seedWordOf(readings[2]) == seedWord) {
        const HitOutcome& hit = played.hit[low];
        random.randomState = played.stateAfter[low];
        state.baseDamage = hit.baseDamage;
        state.blowRoll = hit.blowRoll;
        state.pierceRoll = hit.pierceRoll;
        state.effectiveAc = hit.effectiveAc;
        state.hitDamage = hit.hitDamage;
        state.hitTable[i] = hit.hitDamage;
        state.totalDamage = addedToTotal(state.totalDamage, hit.hitDamage);
        continue;
      }
      // The clock moved on within the hit: played in full below. Its base
      // damage is one already stored once (same first draw), and the roll
      // stores cannot fault, so the readings taken early change nothing.
    }
    // Each draw reseeds from its own reading, taken when the step needs it.
    bool steady = true;
    int drawn = 0;
    const HitOutcome hit = playHit(
        inputs,
        [&] {
          if (drawn == taken) readings[taken++] = clock.clockSeconds();
          const std::uint32_t word = seedWordOf(readings[drawn++]);
          steady = steady && word == seedWord;
          random.randomState = (word << 8) | (random.randomState & 0xFF);
          return nextRandom(random);
        },
        runRollSites);
    if (steady) {
      played.known[low] = true;
      played.hit[low] = hit;
      played.stateAfter[low] = random.randomState;
    }
    state.baseDamage = hit.baseDamage;
    state.blowRoll = hit.blowRoll;
    state.pierceRoll = hit.pierceRoll;
    state.effectiveAc = hit.effectiveAc;
    state.hitDamage = hit.hitDamage;
    state.hitTable[i] = hit.hitDamage;
    state.totalDamage = addedToTotal(state.totalDamage, hit.hitDamage);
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
