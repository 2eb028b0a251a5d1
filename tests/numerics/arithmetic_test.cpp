/*
 * Pins down the number handling that the calculations rest on: storeSingle rounds an Extended to a
 * Single, floorSingle and toInteger16 make whole numbers, and countingLoop steps a Single counter.
 * Values out of range end in a thrown ProgramEnd, which endOf catches and expectOverflowAt
 * compares with the site handed in. The expected values are mostly ties and neighbours of a bound,
 * where a wrong rounding rule first shows. Several of them need an Extended with a 64-bit
 * significand and a far wider exponent range than double.
 */
#include "numerics/arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Any site will do; the report must show its address.
constexpr ErrorSite somewhere = ErrorSite::totalDamage;

// Runs `operation` and returns the run-time error it ended with, failing the
// test when it ended any other way or not at all.
template <class Operation>
ProgramEnd endOf(Operation operation) {
  try {
    operation();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "no run-time error";
  // ADD_FAILURE records the failure and carries on, so something must be returned; a normal end
  // also fails the checks in expectOverflowAt.
  return ProgramEnd{EndReason::normal};
}

void expectOverflowAt(const ProgramEnd& end, ErrorSite site) {
  EXPECT_EQ(end.reason, EndReason::runTimeError);
  EXPECT_EQ(end.number, ErrorNumber::overflow);
  EXPECT_EQ(end.location, errorLocation(site));
}

// Comparing bits tells -0 from 0, which == does not; the negative underflow row depends on it.
std::uint32_t bitsOf(Single x) { return std::bit_cast<std::uint32_t>(x); }

// FLT_MAX is 2^128 - 2^104, so this is the midpoint between it and 2^128. FLT_MAX has an odd
// significand, so the tie goes up to 2^128, out of range: the bound itself already overflows.
constexpr Extended overflowBound = 0x1p128L - 0x1p103L;
constexpr Extended extendedUlpBelowBound = 0x1p64L;  // ulp of values in [2^127, 2^128)

// Singles just above 1 lie 2^-23 apart. 1 + 2^-24 is half a step and goes down to 1, while 1 + 3 x
// 2^-24 is one and a half steps and goes up to two, 1 + 2^-22. Below 2^-126 the step stays at
// 2^-149, which gives the subnormal rows their ties.
TEST(StoreSingle, RoundsToNearestTiesToEven) {
  struct Case {
    Extended value;
    Single stored;
    const char* why;
  } cases[] = {
      {0.0L, 0.0f, "zero"},
      {1.0L + 0x1p-24L, 1.0f, "tie goes to the even significand below"},
      {1.0L + 3 * 0x1p-24L, 1.0f + 0x1p-22f, "tie goes to the even significand above"},
      {1.0L + 0x1p-24L + 0x1p-60L, 1.0f + 0x1p-23f, "just above the tie rounds up"},
      {-(1.0L + 0x1p-24L), -1.0f, "negative tie"},
      {3.4028235e38L, FLT_MAX, "largest Single written out"},
      {static_cast<Extended>(FLT_MAX), FLT_MAX, "largest Single exactly"},
      {overflowBound - extendedUlpBelowBound, FLT_MAX, "just below the overflow bound"},
      {-(overflowBound - extendedUlpBelowBound), -FLT_MAX, "negative, just below the bound"},
      {0x1p-149L, 0x1p-149f, "smallest subnormal exactly"},
      {0x1p-150L, 0.0f, "half the smallest subnormal: tie to even gives zero"},
      {0x1p-150L + 0x1p-170L, 0x1p-149f, "just above that half rounds up"},
      {3 * 0x1p-150L, 0x1p-148f, "1.5 steps: tie to the even 2 steps"},
      {5 * 0x1p-150L, 0x1p-148f, "2.5 steps: tie to the even 2 steps"},
      {0x1p-126L - 0x1p-150L, 0x1p-126f,
       "tie between the largest subnormal and the smallest normal"},
      {0x1p-1000L, 0.0f, "far below the subnormals: zero without a fault"},
      {-0x1p-1000L, -0.0f, "negative underflow keeps its sign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Single stored = storeSingle(c.value, somewhere);
    EXPECT_EQ(bitsOf(stored), bitsOf(c.stored)) << stored;
  }
}

TEST(StoreSingle, NegativeZeroStaysNegative) {
  EXPECT_TRUE(std::signbit(storeSingle(-0.0L, somewhere)));
}

// 3.4028236e38 lies above the bound of about 3.40282357e38 and faults, while 3.4028235e38 in the
// table before lies between FLT_MAX and the bound and is rounded down. An infinite input is an
// overflow too and is not stored.
TEST(StoreSingle, OverflowFaultFromTheBoundOn) {
  struct Case {
    Extended value;
    const char* why;
  } cases[] = {
      {overflowBound, "the midpoint to 2^128 itself"},
      {-overflowBound, "negative midpoint"},
      {3.4028236e38L, "just beyond the largest Single written out"},
      {0x1p128L, "2^128"},
      {1e4000L, "far beyond the Single range"},
      {std::numeric_limits<Extended>::infinity(), "infinity"},
      {-std::numeric_limits<Extended>::infinity(), "minus infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expectOverflowAt(endOf([&] { storeSingle(c.value, somewhere); }), somewhere);
  }
}

TEST(StoreSingle, FaultIsReportedAtTheNamedSite) {
  for (ErrorSite site : {ErrorSite::baseDamage, ErrorSite::hitDamage, ErrorSite::averageDamage}) {
    expectOverflowAt(endOf([&] { storeSingle(1e39L, site); }), site);
  }
  // If two sites shared one location, the loop above could pass with the site ignored.
  EXPECT_NE(errorLocation(ErrorSite::baseDamage), errorLocation(ErrorSite::hitDamage));
}

TEST(StoreSingle, IntermediatesKeepExtendedPrecision) {
  // hitDamage = ((baseDamage x blowRoll) / 100 - effectiveAc) + baseDamage.
  const Single baseDamage = 2281, blowRoll = 69, effectiveAc = 18, hundred = 100;
  const Single hitDamage = storeSingle(
      ((static_cast<Extended>(baseDamage) * blowRoll) / hundred - effectiveAc) + baseDamage,
      somewhere);
  // 2281 x 69 / 100 is 1573.89; less 18 and plus 2281 it is 3836.89. Singles there lie 1/4096
  // apart, and the nearest is 3836 + 3645/4096.
  EXPECT_EQ(hitDamage, 3836.889892578125f);

  // Rounding at every step instead gives a different Single.
  Single step = storeSingle(static_cast<Extended>(baseDamage) * blowRoll, somewhere);
  // This store turns 1573.89 into 1573 + 7291/8192, slightly too high. The last sum then falls
  // midway between 3645/4096 and 3646/4096 and goes to the even one, a step above the result
  // rounded once.
  step = storeSingle(static_cast<Extended>(step) / hundred, somewhere);
  step = storeSingle(static_cast<Extended>(step) - effectiveAc, somewhere);
  step = storeSingle(static_cast<Extended>(step) + baseDamage, somewhere);
  EXPECT_EQ(step, 3836.89013671875f);
}

TEST(StoreSingle, DifferenceBeyondSingleRangeIsHeldInExtended) {
  // strengthBonus = (boostedStrength - requiredStrength) / 5 with operands of
  // opposite sign near the top of the range.
  const Single boosted = 3e38f, required = -3e38f, five = 5;
  Single bonus = 0;
  // The difference is about 6e38, beyond the largest Single of about 3.4e38. Only the quotient of
  // about 1.2e38 is stored, so there is no fault; storing the difference first would cause one.
  EXPECT_NO_THROW(bonus =
                      storeSingle((static_cast<Extended>(boosted) - required) / five, somewhere));
  EXPECT_EQ(bonus, static_cast<Single>((static_cast<Extended>(3e38f) * 2) / 5));
  EXPECT_NEAR(bonus, 1.2e38f, 1e32f);
}

TEST(StoreSingle, RunningTotalOfHugeHitsOverflowsOnTheFourthAddition) {
  // Each hit is about 1.01e38, so three add up to 3.03e38, which still fits, and the fourth would
  // make 4.04e38.
  const Single hit = storeSingle(static_cast<Extended>(1e38f) * 101 / 100, somewhere);
  Single total = 0;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NO_THROW(total = storeSingle(static_cast<Extended>(total) + hit, somewhere));
  }
  expectOverflowAt(
      endOf([&] { total = storeSingle(static_cast<Extended>(total) + hit, somewhere); }),
      somewhere);
}

// Between 2^62 and 2^63 an Extended can still hold halves, so 2^63 - 0.5 is the last value with a
// fraction. From 2^63 on they are all whole and must come back unchanged, however far they lie
// outside the integer types.
TEST(FloorSingle, LargestWholeNumberNotAbove) {
  struct Case {
    Extended value;
    Extended floor;
    const char* why;
  } cases[] = {
      {2.999L, 2.0L, "positive fraction"},
      {-0.001L, -1.0L, "small negative goes down to -1"},
      {7.0L, 7.0L, "whole number unchanged"},
      {-7.0L, -7.0L, "negative whole number unchanged"},
      {-7.5L, -8.0L, "negative half"},
      {0x1p-149L, 0.0L, "tiny positive"},
      {-0x1p-149L, -1.0L, "tiny negative"},
      {0x1p63L - 0.5L, 0x1p63L - 1.0L, "largest value with a fraction"},
      {0x1p63L, 0x1p63L, "2^63 unchanged"},
      {-0x1p63L - 1.0L, -0x1p63L - 1.0L, "below -2^63 unchanged"},
      {1e4000L, 1e4000L, "far beyond any integer type"},
      {-1e4000L, -1e4000L, "far below any integer type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(floorSingle(c.value), c.floor);
  }
  // The sign needs a check of its own, as -0 == 0 holds.
  EXPECT_TRUE(std::signbit(floorSingle(-0.0L)));
}

TEST(FloorSingle, LeavesRoundingToNearest) {
  floorSingle(2.5L);
  // 1 + 2^-64 is halfway between 1 and the next Extended: nearest-even gives 1,
  // upward rounding would not.
  volatile Extended one = 1.0L, tiny = 0x1p-64L, tinyAbove = 0x1p-64L + 0x1p-100L;
  // The volatile operands make the sums happen at run time, under the rounding direction then in
  // force. Upward rounding would fail the first check, downward the second and rounding toward
  // zero the third.
  EXPECT_EQ(one + tiny, 1.0L);
  EXPECT_EQ(-one - tiny, -1.0L);
  EXPECT_EQ(one + tinyAbove, 1.0L + 0x1p-63L);
}

TEST(ToInteger16, NearestTiesToEven) {
  struct Case {
    Extended value;
    Integer16 whole;
  } cases[] = {
      {12.5L, 12},
      {13.5L, 14},
      {-2.5L, -2},
      {-3.5L, -4},
      {0.5L, 0},
      {1.5L, 2},
      {-0.5L, 0},
      {0.4999999L, 0},
      {32767.49L, 32767},
      {-32768.5L, -32768},
      {32767.0L, 32767},
      {-32768.0L, -32768},
      {32767.5L - 0x1p-48L, 32767},
      {-32768.5L + 0x1p-48L, -32768},
      {4040.0L, 4040},
      {-0.0L, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(toInteger16(c.value, somewhere), c.whole);
  }
}

// The two ends differ because ties go to even: 32767.5 rounds to 32768, which does not fit, while
// -32768.5 rounds to -32768, which does. The lower end therefore needs -32768.51 to fault. A NaN
// is reported as an overflow as well.
TEST(ToInteger16, OverflowOutsideTheRange) {
  const Extended cases[] = {
      32767.5L,
      -32768.51L,
      32768.0L,
      -32769.0L,
      40400.0L,
      1e10L,
      -1e10L,
      1e4000L,
      std::numeric_limits<Extended>::infinity(),
      -std::numeric_limits<Extended>::infinity(),
      std::numeric_limits<Extended>::quiet_NaN(),
  };
  for (Extended value : cases) {
    SCOPED_TRACE(static_cast<double>(value));
    expectOverflowAt(endOf([&] { toInteger16(value, somewhere); }), somewhere);
  }
}

TEST(CountingLoop, CounterKeepsTheFirstValuePastTheLimit) {
  struct Case {
    Single start, limit, step;
    int passes;
    Single last, end;
  } cases[] = {
      {1, 10000, 1, 10000, 10000, 10001},
      {1, 10000, 200, 50, 9801, 10001},
      {5, 4, 1, 0, 0, 5},  // the test comes before the first pass
      {1, 1, 1, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // No row expects -1, so the row without a pass shows that the start value is stored in the
    // counter before the first test. With step 200 the last of 50 passes sees 1 + 49 x 200 = 9801,
    // and the counter ends at 10001.
    Single counter = -1;
    int passes = 0;
    Single last = 0;
    countingLoop(counter, c.start, c.limit, c.step, somewhere, [&] {
      ++passes;
      last = counter;
    });
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(counter, c.end);
  }
}

TEST(CountingLoop, StepTwoHundredVisitsEveryFiftiethSlot) {
  std::vector<Single> seen;
  Single counter = 0;
  countingLoop(counter, 1, 10000, 200, somewhere, [&] { seen.push_back(counter); });
  ASSERT_EQ(seen.size(), 50u);
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], 1 + 200 * static_cast<Single>(i));
}

TEST(CountingLoop, CounterStoreCanOverflow) {
  Single counter = 0;
  int passes = 0;
  expectOverflowAt(endOf([&] {
                     countingLoop(counter, FLT_MAX, FLT_MAX, FLT_MAX, somewhere, [&] { ++passes; });
                   }),
                   somewhere);
  // The first pass runs because the start equals the limit. Stepping on needs twice FLT_MAX, which
  // faults in the store, so the counter keeps its old value.
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(counter, FLT_MAX);
}

}  // namespace
