#include "numerics/clock_seconds.h"

Single secondsFromHundredths(std::uint32_t hundredths) {
  // The quotient is formed with a 64-bit significand and rounded once more on
  // the store. No N of a day lies so close to a Single midpoint that the
  // double rounding could matter: this is the Single nearest to N / 100.
  const Extended seconds = static_cast<Extended>(hundredths) / 100.0L;
  return static_cast<Single>(seconds);
}
