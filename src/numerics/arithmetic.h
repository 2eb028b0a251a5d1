// The arithmetic every formula of the estimator follows.
//
// Numbers are stored as Single (binary32). Formulas are evaluated one
// operation at a time, in the written order, in Extended (the x87 80-bit
// format with a 64-bit significand), and rounded to Single only when a result
// is stored. Callers write `Extended` expressions and pass them to
// `storeSingle`; nothing here fuses or regroups operations.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

#include "errors/run_time_error.h"

using Single = float;
using Extended = long double;
using Integer16 = std::int16_t;

static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4,
              "Single must be IEEE 754 binary32");
static_assert(LDBL_MANT_DIG == 64,
              "Extended needs long double to be the x87 80-bit format with a "
              "64-bit significand; build on x86-64 Linux with g++ or clang++");

// The midpoint between the largest Single, (2 - 2^-23) x 2^127, and 2^128.
// From here on, rounding to 24 bits (ties to even: the largest Single has an
// odd significand) reaches 2^128, which no Single holds. Every test whether a
// value fits a Single uses this one bound.
inline constexpr Extended singleOverflowBound = 0x1p128L - 0x1p103L;

// Rounds v to the nearest Single, ties to even, subnormals as IEEE 754 gives
// them. |v| >= 2^128 - 2^103 is the Overflow fault (run-time error 6) at
// `site`; between the largest Single and that bound v stores as the largest
// Single.
inline Single storeSingle(Extended v, ErrorSite site) {
  // Checked here rather than trapped by the unit: the store must fault at the
  // exact bound whatever exceptions the process has masked. The negated test
  // also sends an infinity this way; a NaN never reaches a store. Inline: a
  // store is a comparison and a rounding, and the run makes tens of thousands.
  if (__builtin_expect(__builtin_fabsl(v) >= singleOverflowBound, 0)) {
    raiseRunTimeError(ErrorNumber::overflow, site);
  }
  // The conversion rounds to nearest, ties to even, under the settings in
  // force, and gives subnormals and zero as IEEE 754 defines them. Values
  // between the largest Single and the bound round down to the largest Single.
  return static_cast<Single>(v);
}

// The largest whole number not above x, as Extended; never faults.
inline Extended floorSingle(Extended x) {
  // Rounded to a whole number under the rounding in force, which is never
  // changed here: the result is x itself, the floor or the ceiling, and one
  // step down from the ceiling is the floor. Both steps are exact (a value
  // that is not whole lies below 2^63 in magnitude), whole numbers and
  // signed zeros come back unchanged, and -0.5 becomes -1 from -0.
  Extended whole;
  asm("frndint" : "=t"(whole) : "0"(x));
  return whole > x ? whole - 1 : whole;
}

// x rounded to the nearest whole number, ties to even; outside
// -32768..32767 the Overflow fault (run-time error 6) at `site`.
Integer16 toInteger16(Extended x, ErrorSite site);

// The loop `FOR counter = start TO limit STEP step` with a Single counter:
// the test comes before every pass, the counter is stored as Single after
// every step, and it keeps the first value that failed the test. The counter's
// store is the Overflow fault at `site`.
template <class Body>
void countingLoop(Single& counter, Single start, Single limit, Single step, ErrorSite site,
                  Body body) {
  counter = start;
  while (static_cast<Extended>(counter) <= static_cast<Extended>(limit)) {
    body();
    counter = storeSingle(static_cast<Extended>(counter) + static_cast<Extended>(step), site);
  }
}
