// The program's one source of chance: a 24-bit linear congruential generator
// whose upper 16 bits can be overwritten from a double.
#pragma once

#include <bit>
#include <cstdint>

#include "numerics/arithmetic.h"

struct RandomSource {
  // Bits 0-7 are the low byte, bits 8-23 the upper 16 bits.
  std::uint32_t randomState = 0x050000;
};

namespace random_detail {

// Full period 2^24: the increment is odd and the multiplier is 1 mod 4.
inline constexpr std::uint32_t multiplier = 0xFD43FD;
inline constexpr std::uint32_t increment = 0xC39EC3;
inline constexpr std::uint32_t stateMask = 0xFFFFFF;  // the state is 24 bits wide
inline constexpr Single stateRange = 16777216.0f;     // 2^24

}  // namespace random_detail

// The state after `state`: (state * 0xFD43FD + 0xC39EC3) mod 2^24.
constexpr std::uint32_t nextRandomState(std::uint32_t state) {
  // 64-bit product: the state and the multiplier are both below 2^24.
  return static_cast<std::uint32_t>(
      (static_cast<std::uint64_t>(state) * random_detail::multiplier + random_detail::increment) &
      random_detail::stateMask);
}

// The low byte of the state after one with low byte `low`: the low byte of
// the next state depends on nothing else.
constexpr std::uint32_t nextLowByte(std::uint32_t low) { return nextRandomState(low) & 0xFF; }

// Bits 48-63 XOR bits 32-47 of the binary64 pattern of `seed`: what a reseed
// puts into bits 8-23 of the state.
constexpr std::uint32_t seedWordOf(double seed) {
  const auto bits = std::bit_cast<std::uint64_t>(seed);
  // Sign, exponent and top fraction bits folded onto the next 16 fraction
  // bits; the low 32 bits of the pattern take no part.
  return static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
}

// A state as a draw: state / 2^24, exact in a Single (the state has at most
// 24 significant bits and the divisor is a power of two).
inline Single drawOfState(std::uint32_t state) {
  return static_cast<Single>(state) / random_detail::stateRange;
}

// Advances the state (state * 0xFD43FD + 0xC39EC3) mod 2^24 and returns the
// new state / 2^24, exact in a Single.
inline Single nextRandom(RandomSource& source) {
  source.randomState = nextRandomState(source.randomState);
  return drawOfState(source.randomState);
}

// Replaces bits 8-23 of the state with (bits 48-63 XOR bits 32-47) of the
// binary64 pattern of `seed`; the low byte is kept. Draws nothing.
inline void reseed(RandomSource& source, double seed) {
  source.randomState = (seedWordOf(seed) << 8) | (source.randomState & 0xFF);
}
