/*
 * Pins a random generator with 24 bits of state to exact numbers: nextRandom advances the state
 * held in a RandomSource and returns it divided by 2^24, while reseed takes the upper 16 bits from
 * a double and keeps the low byte. The tests check single draws, the whole cycle and the seeding
 * on its own, then the two calls in turn. Since the low byte outlives a reseed, a draw depends on
 * earlier draws as well as on the seed, so steps that share one source must keep their order.
 */
#include "numerics/random_source.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "numerics/clock_seconds.h"

namespace {

// 2^24. States lie below it and so fit a Single's 24-bit significand, and dividing by a power of
// two changes only the exponent: the quotients are exact and can be compared without a tolerance.
constexpr Single stateRange = 16777216.0f;

TEST(NextRandom, FirstDrawsFromTheStartingState) {
  RandomSource source;
  ASSERT_EQ(source.randomState, 0x050000u);
  struct Step {
    std::uint32_t state;
    Single value;
  } steps[] = {
      {0xB49EC3, 11837123 / stateRange},  // 0.70554751
      {0x888E7A, 8949370 / stateRange},   // 0.53342402
      {0x945B55, 9722709 / stateRange},   // 0.57951862
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    const Single value = nextRandom(source);
    EXPECT_EQ(source.randomState, step.state);
    EXPECT_EQ(value, step.value);
  }
}

TEST(NextRandom, ExtremeDraws) {
  struct Case {
    std::uint32_t before, after;
    Single value;
    const char* why;
  } cases[] = {
      {0xCDF641, 0x000000, 0.0f, "the one state whose successor draws 0"},
      {0xC4C4EC, 0xFFFFFF, 16777215 / stateRange, "the largest draw, below 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RandomSource source{c.before};
    EXPECT_EQ(nextRandom(source), c.value);
    EXPECT_EQ(source.randomState, c.after);
  }
  // (2^24 - 1) / 2^24 needs just 24 significant bits, so it is not rounded up to 1.
  EXPECT_LT(16777215 / stateRange, 1.0f);
}

TEST(NextRandom, FullPeriodAndExactQuotients) {
  // 2^24 steps before the state comes back, every draw exactly state / 2^24.
  RandomSource source;
  const std::uint32_t start = source.randomState;
  std::uint32_t steps = 0;
  bool exact = true;
  // The state equals start at the outset, hence the test after the body. The bound on steps stops
  // the loop at 2^24 + 1 if start never returns, so a broken generator fails the count below
  // instead of hanging.
  do {
    const Single value = nextRandom(source);
    exact = exact && value * stateRange == static_cast<Single>(source.randomState);
    ++steps;
  } while (source.randomState != start && steps <= (1u << 24));
  EXPECT_EQ(steps, 1u << 24);
  EXPECT_TRUE(exact);
}

TEST(Reseed, SeedWordFromTheUpperHalfOfTheDouble) {
  // The seed word is the double's top 16 bits xor the next 16. For 45296.78125 the upper half is
  // 40E61E19, and 40E6 xor 1E19 is 5EFF.
  struct Case {
    double seed;
    std::uint32_t seedWord;
    const char* why;
  } cases[] = {
      {0.0, 0x0000, "zero: nothing but the low byte is left"},
      {43200.0, 0x58E5, "40E5 xor 1800"},
      {43200.01171875, 0x58E5, "12:00:00.01 differs only in ignored fraction bits"},
      {1.0, 0x3FF0, "one"},
      {-1.0, 0xBFF0, "the sign bit lands in the top bit"},
      {45296.78125, 0x5EFF, "12:34:56.78"},
      {std::bit_cast<double>(std::uint64_t{0x40E51800FFFFFFFF}), 0x58E5,
       "bits 0 to 31 play no part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RandomSource source{0xABCD5A};
    reseed(source, c.seed);
    EXPECT_EQ(source.randomState, (c.seedWord << 8) | 0x5A);
  }
}

TEST(Reseed, RepeatedReseedWithTheSameValue) {
  // One source runs through the steps: the draw 8CEFC3 leaves C3 behind, so the next reseed gives
  // 58E5C3, not 58E500.
  RandomSource source;
  struct Step {
    std::uint32_t afterReseed, afterDraw;
    Single value;
  } steps[] = {
      {0x58E500, 0x8CEFC3, 9236419 / stateRange},   // 0.55053347
      {0x58E5C3, 0x77B97A, 0x77B97A / stateRange},  // 0.46767390
      {0x58E57A, 0x3F5655, 0x3F5655 / stateRange},  // 0.24741107
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.afterReseed);
    reseed(source, 43200.0);
    EXPECT_EQ(source.randomState, step.afterReseed);
    EXPECT_EQ(nextRandom(source), step.value);
    EXPECT_EQ(source.randomState, step.afterDraw);
  }
}

TEST(Reseed, FirstDrawOfTheProgramFromAClockReading) {
  RandomSource source;
  const Single clock = secondsFromHundredths(((12 * 60 + 34) * 60 + 56) * 100 + 78);
  reseed(source, static_cast<double>(clock));
  EXPECT_EQ(source.randomState, 0x5EFF00u);
  EXPECT_EQ(nextRandom(source), 6463939 / stateRange);  // 0.38528079
  EXPECT_EQ(source.randomState, 0x62A1C3u);
}

TEST(Reseed, LowByteFollowsItsOwnCycleWhateverTheSeeds) {
  const std::uint32_t cycleStart[] = {0x00, 0xC3, 0x7A, 0x55, 0xC4, 0x77,
                                      0x5E, 0xA9, 0xC8, 0x6B, 0x82};
  RandomSource source;
  const double seeds[] = {43200.0, 0.0, -1.0, 86399.9921875, 0.01, 1e300};
  std::vector<std::uint32_t> lowBytes{source.randomState & 0xFF};
  for (int draw = 1; draw <= 512; ++draw) {
    // Two draws in three follow a reseed and the third does not; the low byte must move on alike
    // in both cases.
    if (draw % 3 != 0) reseed(source, seeds[draw % 6]);
    nextRandom(source);
    lowBytes.push_back(source.randomState & 0xFF);
  }
  for (std::size_t i = 0; i < std::size(cycleStart); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lowBytes[i], cycleStart[i]);
  }
  // Entry 0 is the starting state, so the 513 entries give 257 pairs.
  for (std::size_t i = 0; i + 256 < lowBytes.size(); ++i) {
    ASSERT_EQ(lowBytes[i], lowBytes[i + 256]) << i;
  }
}

TEST(Reseed, SameClockValueRepeatsAfter256Draws) {
  RandomSource source{0x123456};
  const double clock = static_cast<double>(secondsFromHundredths(4529678));
  std::vector<Single> draws;
  // The seed word is the same each time, which leaves the low byte alone to decide the draw.
  for (int i = 0; i < 512; ++i) {
    reseed(source, clock);
    draws.push_back(nextRandom(source));
  }
  for (int i = 0; i < 256; ++i) ASSERT_EQ(draws[i], draws[i + 256]) << i;
  // Within one period the low byte makes the draws differ.
  EXPECT_NE(draws[0], draws[1]);
}

}  // namespace
