// The local time of day as a Single count of seconds since midnight, with
// hundredths: what the simulation reseeds from before every draw.
#pragma once

#include <cstdint>

#include "numerics/arithmetic.h"

// N / 100 rounded to the nearest Single, for N = hundredths since midnight
// (0 .. 8,639,999).
Single secondsFromHundredths(std::uint32_t hundredths);

// Where time-of-day readings come from: the host clock in the program, a fake
// of the test's choosing in tests.
class TimeOfDay {
 public:
  virtual ~TimeOfDay() = default;
  virtual Single clockSeconds() = 0;
};
