#include "numerics/float_settings.h"

#include <cstdint>

namespace {

// x87 control word 037F: every exception masked (faults are found by the
// checks where values are stored or converted), precision control 11 (64-bit
// significand: full Extended), rounding control 00 (to nearest, ties to even),
// affine infinities.
constexpr std::uint16_t extendedControlWord = 0x037F;

// SSE control and status 1F80: every exception masked, rounding to nearest,
// subnormals neither flushed to zero nor read as zero. Single and double
// values that pass through the SSE unit (widening for a reseed, conversions)
// then follow IEEE 754 as well.
constexpr std::uint32_t sseControlWord = 0x1F80;

}  // namespace

void establishFloatSettings() {
  std::uint16_t controlWord = extendedControlWord;
  asm volatile("fldcw %0" : : "m"(controlWord));
  std::uint32_t sseControl = sseControlWord;
  asm volatile("ldmxcsr %0" : : "m"(sseControl));
}
