// The program's one source of chance: a 24-bit linear congruential generator
// whose upper 16 bits can be overwritten from a double.
#pragma once

#include <cstdint>

#include "numerics/arithmetic.h"

struct RandomSource {
  // Bits 0-7 are the low byte, bits 8-23 the upper 16 bits.
  std::uint32_t randomState = 0x050000;
};

// Advances the state (state * 0xFD43FD + 0xC39EC3) mod 2^24 and returns the
// new state / 2^24, exact in a Single.
Single nextRandom(RandomSource& source);

// Replaces bits 8-23 of the state with (bits 48-63 XOR bits 32-47) of the
// binary64 pattern of `seed`; the low byte is kept. Draws nothing.
void reseed(RandomSource& source, double seed);
