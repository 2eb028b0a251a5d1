#include "numerics/random_source.h"

#include <cstring>

namespace {

// Full period 2^24: the increment is odd and the multiplier is 1 mod 4.
constexpr std::uint32_t multiplier = 0xFD43FD;
constexpr std::uint32_t increment = 0xC39EC3;
constexpr std::uint32_t stateMask = 0xFFFFFF;  // the state is 24 bits wide
constexpr Single stateRange = 16777216.0f;     // 2^24

}  // namespace

Single nextRandom(RandomSource& source) {
  // 64-bit product: the state and the multiplier are both below 2^24.
  const std::uint64_t next =
      static_cast<std::uint64_t>(source.randomState) * multiplier + increment;
  source.randomState = static_cast<std::uint32_t>(next & stateMask);
  // Both conversions are exact: the state has at most 24 significant bits and
  // the divisor is a power of two.
  return static_cast<Single>(source.randomState) / stateRange;
}

void reseed(RandomSource& source, double seed) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  // Sign, exponent and top fraction bits folded onto the next 16 fraction
  // bits; the low 32 bits of the pattern take no part.
  const std::uint32_t seedWord =
      static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
  source.randomState = (seedWord << 8) | (source.randomState & 0xFF);
}
