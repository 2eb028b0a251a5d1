#include "numerics/arithmetic.h"

#include <cmath>

Single storeSingle(Extended v, ErrorSite site) {
  // Checked here rather than trapped by the unit: the store must fault at the
  // exact bound whatever exceptions the process has masked. The negated test
  // also sends an infinity this way; a NaN never reaches a store.
  if (std::fabs(v) >= singleOverflowBound) {
    raiseRunTimeError(ErrorNumber::overflow, site);
  }
  // The conversion rounds to nearest, ties to even, under the settings in
  // force, and gives subnormals and zero as IEEE 754 defines them. Values
  // between the largest Single and the bound round down to the largest Single.
  return static_cast<Single>(v);
}

Extended floorSingle(Extended x) {
  // floorl rounds toward minus infinity for this one step only and leaves the
  // rounding mode as it found it; whole numbers, values of magnitude 2^63 and
  // more, and signed zeros come back unchanged.
  return std::floor(x);
}

Integer16 toInteger16(Extended x, ErrorSite site) {
  // Rounding to nearest, ties to even, is the mode the settings put in force.
  const Extended whole = std::rint(x);
  // Written so that a NaN, which fails every comparison, faults as well.
  if (!(whole >= -32768.0L && whole <= 32767.0L)) {
    raiseRunTimeError(ErrorNumber::overflow, site);
  }
  return static_cast<Integer16>(whole);
}
