#include "numerics/float_settings.h"

#include <cstdint>

void establishFloatSettings() {
  // x87 control word 037F: every exception masked (faults are checked where
  // values are stored), precision control 11 (64-bit significand), rounding
  // control 00 (to nearest, ties to even).
  std::uint16_t controlWord = 0x037F;
  asm volatile("fldcw %0" : : "m"(controlWord));
}
