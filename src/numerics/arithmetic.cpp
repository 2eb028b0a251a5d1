#include "numerics/arithmetic.h"

#include <cmath>

Integer16 toInteger16(Extended x, ErrorSite site) {
  // Rounding to nearest, ties to even, is the mode the settings put in force.
  const Extended whole = std::rint(x);
  // Written so that a NaN, which fails every comparison, faults as well.
  if (!(whole >= -32768.0L && whole <= 32767.0L)) {
    raiseRunTimeError(ErrorNumber::overflow, site);
  }
  return static_cast<Integer16>(whole);
}
