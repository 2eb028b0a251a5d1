#include "estimator/hit_simulator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// totalDamage + hit, stored. A Single addition rounds the exact sum to the
// nearest Single, as the Extended sum stored to a Single does (64 >= 2 x 24
// + 2 bits: the second rounding changes nothing), and it overflows exactly
// when the exact sum reaches the store's bound, 2^128 - 2^103; the Extended
// sum of two Singles cannot round across that bound (near it the exact sum
// is a multiple of 2^79).
inline Single addedToTotal(Single total, Single hit) {
  const Single sum = total + hit;
  if (__builtin_expect(__builtin_isinf(sum), 0)) {
    raiseRunTimeError(ErrorNumber::overflow, ErrorSite::totalDamage);
  }
  return sum;
}

// The hits already played while the clock's seedWord is `seedWord`, by the
// low byte of the state before the hit's first draw. Every draw reseeds, so a
// hit whose three readings share one seedWord depends on nothing but that
// low byte (which runs through its own cycle of 256): a run repeats at most
// 256 different hits per seedWord, and the clock moves on only every few
// hundred hits.
struct PlayedHits {
  std::uint32_t seedWord = 0;
  // The bits of the last reading found to give `seedWord` (at first the
  // reading 0, whose seedWord is 0): the same bits need no new look at the
  // seedWord.
  std::uint32_t readingBits = 0;
  std::array<bool, 256> known{};
  std::array<HitOutcome, 256> hit{};
  std::array<std::uint32_t, 256> stateAfter{};  // the generator after the third draw

  // Whether `reading` gives the current seedWord.
  bool steady(Single reading) {
    const auto bits = std::bit_cast<std::uint32_t>(reading);
    if (bits == readingBits) return true;
    if (seedWordOf(reading) != seedWord) return false;
    readingBits = bits;
    return true;
  }

  // Makes `reading`'s seedWord the current one; the hits played under
  // another are forgotten.
  void follow(Single reading) {
    if (steady(reading)) return;
    seedWord = seedWordOf(reading);
    readingBits = std::bit_cast<std::uint32_t>(reading);
    known.fill(false);
  }
};

void storeHit(EstimatorState& state, int i, const HitOutcome& hit) {
  state.baseDamage = hit.baseDamage;
  state.blowRoll = hit.blowRoll;
  state.pierceRoll = hit.pierceRoll;
  state.effectiveAc = hit.effectiveAc;
  state.hitDamage = hit.hitDamage;
  state.hitTable[i] = hit.hitDamage;
}

}  // namespace

void playHits(EstimatorState& state, Mode mode, RandomSource& random, TimeOfDay& clock) {
  const HitInputs inputs = hitInputsOf(state, mode);
  PlayedHits played;
  // Kept here between the additions: the clock's calls could otherwise make
  // every addition wait for the record's copy.
  Single total = state.totalDamage;
  for (int i = 1; i <= hitCount; ++i) {
    const std::uint32_t low = random.randomState & 0xFF;
    std::array<Single, 3> readings{};
    readings[0] = clock.clockSeconds();
    played.follow(readings[0]);
    int taken = 1;  // readings taken for this hit
    if (played.known[low]) {
      // The three readings back to back: nothing between them but the test.
      readings[1] = clock.clockSeconds();
      readings[2] = clock.clockSeconds();
      taken = 3;
      if (played.steady(readings[1]) && played.steady(readings[2])) {
        random.randomState = played.stateAfter[low];
        storeHit(state, i, played.hit[low]);
        total = addedToTotal(total, played.hit[low].hitDamage);
        state.totalDamage = total;
        continue;
      }
      // The clock moved on within the hit: played in full below. Its base
      // damage is one already stored once (same first draw), and the roll
      // stores cannot fault, so the readings taken early change nothing.
    }
    // Each draw reseeds from its own reading, taken when the step needs it.
    bool steady = true;
    int drawn = 0;
    const HitOutcome hit = playHit(inputs, [&] {
      if (drawn == taken) readings[taken++] = clock.clockSeconds();
      const Single reading = readings[drawn++];
      steady = steady && played.steady(reading);
      reseed(random, static_cast<double>(reading));
      return nextRandom(random);
    });
    if (steady) {
      played.known[low] = true;
      played.hit[low] = hit;
      played.stateAfter[low] = random.randomState;
    }
    storeHit(state, i, hit);
    total = addedToTotal(total, hit.hitDamage);
    state.totalDamage = total;
  }
}

Single frozenClockTotal(const HitInputs& inputs, RandomSource& random, Single reading) {
  // A hit starts from the low byte the draws before it left, and its three
  // draws depend on nothing else: hit i + 256 starts where hit i did.
  constexpr int period = 256;
  static_assert(hitCount >= period);
  std::array<Single, period> hits{};
  const double seed = static_cast<double>(reading);
  auto draw = [&] {
    reseed(random, seed);
    return nextRandom(random);
  };
  // In the run's order, so that an Overflow comes from the same store.
  Single total = 0;
  for (int i = 0; i < hitCount; ++i) {
    if (i < period) hits[static_cast<std::size_t>(i)] = playHit(inputs, draw).hitDamage;
    total = addedToTotal(total, hits[static_cast<std::size_t>(i % period)]);
  }
  // The generator after the draws not taken: whole cycles of 256 leave it as
  // it was, and the state after a draw depends on the low byte alone.
  for (int left = 3 * (hitCount - period) % 256; left > 0; --left) (void)draw();
  return total;
}

std::vector<std::optional<Single>> frozenClockTotals(const HitInputs& inputs,
                                                     std::span<const Single> readings) {
  constexpr std::size_t period = 256;
  constexpr std::size_t lanes = 8;
  std::vector<std::optional<Single>> out;
  out.reserve(readings.size());
  for (std::size_t from = 0; from < readings.size(); from += lanes) {
    const std::size_t count = std::min(lanes, readings.size() - from);
    // [i][lane]: hit i of each run, so that the additions of one hit of
    // every run are one step.
    std::array<std::array<Single, lanes>, period> hits{};
    std::array<bool, lanes> overflowed{};
    for (std::size_t lane = 0; lane < count; ++lane) {
      RandomSource random;
      const double seed = static_cast<double>(readings[from + lane]);
      try {
        for (std::size_t i = 0; i < period; ++i) {
          hits[i][lane] = playHit(inputs, [&] {
                            reseed(random, seed);
                            return nextRandom(random);
                          }).hitDamage;
        }
      } catch (const ProgramEnd& end) {
        if (end.reason != EndReason::runTimeError) throw;
        overflowed[lane] = true;
      }
    }
    // Each run's sum in its own lane, rounded to a Single at every addition
    // as the run's are; a sum past the largest Single stays infinite (the
    // hits are finite and never below 0), where the run stops with an
    // Overflow.
    // Four Singles side by side: element by element the same rounding as
    // one at a time, four at a time.
    using FourSingles = Single __attribute__((vector_size(16)));
    FourSingles low = {0, 0, 0, 0};
    FourSingles high = {0, 0, 0, 0};
    for (int i = 0; i < hitCount; ++i) {
      const std::array<Single, lanes>& hit = hits[static_cast<std::size_t>(i) % period];
      FourSingles a;
      FourSingles b;
      std::memcpy(&a, hit.data(), sizeof a);
      std::memcpy(&b, hit.data() + 4, sizeof b);
      low = low + a;
      high = high + b;
    }
    std::array<Single, lanes> totals{};
    std::memcpy(totals.data(), &low, sizeof low);
    std::memcpy(totals.data() + 4, &high, sizeof high);
    for (std::size_t lane = 0; lane < count; ++lane) {
      if (overflowed[lane] || __builtin_isinf(totals[lane])) {
        out.emplace_back();
      } else {
        out.emplace_back(totals[lane]);
      }
    }
  }
  return out;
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
