/*
 * Checks the text made from 16-bit integers and Singles, partly against fixed strings and partly
 * against a slower-path reference in exact_decimal. Most Single tests collect bit patterns around
 * a risky spot, such as ties, carries or the ends of the range, and hand them to countMismatches,
 * which formats each with both and compares. Working with bits rather than decimal literals names
 * each value exactly. The random tests use constant seeds, so a failure can be repeated.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/exact_decimal.h"

namespace {

float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// All eight exponent bits set means infinity or NaN. Random patterns include these, and they are
// left out of the comparison.
bool isFinitePattern(std::uint32_t bits) { return (bits & 0x7F800000u) != 0x7F800000u; }

// Compares with the reference and returns how many patterns disagreed, with
// the first few reported.
int countMismatches(const std::vector<std::uint32_t>& patterns) {
  int mismatches = 0;
  for (std::uint32_t bits : patterns) {
    if (!isFinitePattern(bits)) continue;
    const float x = fromBits(bits);
    const std::string got = formatSingle(x);
    const std::string want = exact_decimal::referenceFormatSingle(x);
    // The increment sits behind the &&, so it runs for each disagreement and for nothing else.
    // Only the first ten are printed, but the returned count covers them all.
    if (got != want && ++mismatches <= 10) {
      ADD_FAILURE() << std::hex << "bits " << bits << ": got \"" << got << "\", want \"" << want
                    << "\"";
    }
  }
  return mismatches;
}

// The float k ulps away from x in the direction of larger magnitude (k may be
// negative), staying within the finite range.
std::uint32_t stepped(std::uint32_t bits, int k) {
  // Without the sign bit, neighbouring floats have neighbouring integer patterns, so adding k
  // moves k ulps. 0x3F800000 (1) with k = -1 gives 0x3F7FFFFF, just below 1. The sum is 64-bit and
  // signed, so stepping below zero shows as negative and does not wrap.
  const std::int64_t magnitude = static_cast<std::int64_t>(bits & 0x7FFFFFFFu) + k;
  // A step past zero or past the largest finite value returns the input unchanged, so callers may
  // get duplicates.
  if (magnitude < 0 || magnitude > 0x7F7FFFFF) return bits;
  return (bits & 0x80000000u) | static_cast<std::uint32_t>(magnitude);
}

TEST(FormatInteger16, SignPositionThenDigits) {
  struct Case {
    Integer16 value;
    const char* text;
  } cases[] = {
      {0, " 0"},          {123, " 123"}, {-1, "-1"},         {32767, " 32767"},
      {-32768, "-32768"}, {10, " 10"},   {-10000, "-10000"}, {9, " 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatInteger16(c.value), c.text);
  }
}

TEST(FormatSingle, DocumentedExamples) {
  struct Case {
    std::uint32_t bits;
    const char* text;
    const char* why;
  } cases[] = {
      {0x00000000, " 0", "zero"},
      {0x80000000, " 0", "negative zero prints as zero"},
      {0x3F800000, " 1", "one"},
      {0xBF800000, "-1", "minus one"},
      {0x3F000000, " .5", "no zero before the point"},
      {0xBDCCCCCD, "-.1", "negative below one"},
      {0x42140000, " 37", "whole number"},
      {0x4251999A, " 52.4", "trailing zeros after rounding stripped"},
      {0x42CFC28F, " 103.88", "103.87999725341796875"},
      {0x3F2AAAAB, " .6666667", "seven digits after the point"},
      {0x42F6E9D5, " 123.4567", "123.4567"},
      {0x47800000, " 65536", "power of two"},
      {0x4996B438, " 1234567", "seven-digit whole number"},
      {0x4996B434, " 1234567", "1234566.5 halfway rounds up, not to even"},
      {0x4996B43C, " 1234568", "1234567.5 halfway rounds up"},
      {0x4B18967F, " 9999999", "largest fixed whole number"},
      {0x4B189680, " 1E+07", "eight places before the point"},
      {0x4B189685, " 1.000001E+07", "10000005 halfway rounds up"},
      {0x4B3C614E, " 1.234568E+07", "12345678"},
      {0x4B7FFFFF, " 1.677722E+07", "16777215"},
      {0x3A83126F, " .001", "nearest to 0.001"},
      {0x3AA1CEF2, " .0012345", "last digit 7 places after the point"},
      {0x3AA1D0F6, " 1.23456E-03", "last digit 8 places after the point"},
      {0x33D6BF95, " .0000001", "nearest to 1E-7"},
      {0x3400D959, " 1.2E-07", "nearest to 1.2E-7"},
      {0x006CE3EE, " 9.999999E-39", "nearest to 1E-38, subnormal"},
      {0x7F7FFFFF, " 3.402823E+38", "largest finite value"},
      {0x00000001, " 1.401298E-45", "smallest subnormal"},
      {0x80000001, "-1.401298E-45", "smallest negative subnormal"},
      {0xFF7FFFFF, "-3.402823E+38", "most negative value, longest text"},
  };
  // The reference is held to the same table, so the tests that rely on it start from known
  // answers. The table also fixes where the exponent form begins: 1.2E-07 would need eight places
  // as .00000012, while 1E-7 fits in seven as .0000001.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const float x = fromBits(c.bits);
    EXPECT_EQ(formatSingle(x), c.text);
    EXPECT_EQ(exact_decimal::referenceFormatSingle(x), c.text) << "reference";
  }
}

TEST(FormatSingle, WholeNumbersUpToSevenDigitsArePlainDigits) {
  // Every value to 100,000, then every seventh. All lie below 2^24, so the conversion to float is
  // exact.
  for (std::uint32_t n = 0; n <= 9'999'999; n += (n < 100'000 ? 1 : 7)) {
    const std::string want = " " + std::to_string(n);
    if (formatSingle(static_cast<float>(n)) != want) {
      FAIL() << n << " gives \"" << formatSingle(static_cast<float>(n)) << "\"";
    }
  }
}

TEST(FormatSingle, HalfwayValuesRoundAwayFromZero) {
  std::vector<std::uint32_t> patterns;
  // n + 0.5 for 7-digit n: the eighth digit is exactly 5.
  for (std::uint32_t n = 1'000'000; n < 10'000'000; n += 13) {
    const float x = static_cast<float>(n) + 0.5f;
    patterns.push_back(std::bit_cast<std::uint32_t>(x));
    // Both signs are tried, because rounding goes by magnitude: 1234566.5 and -1234566.5 must both
    // end in 7.
    patterns.push_back(std::bit_cast<std::uint32_t>(-x));
  }
  // Eight-digit whole numbers ending in 5, held exactly below 2^24.
  for (std::uint32_t n = 10'000'005; n < 16'777'216; n += 10 * 7) {
    patterns.push_back(std::bit_cast<std::uint32_t>(static_cast<float>(n)));
  }
  // Small odd multiples of 2^-j: their expansions end in 5, which is the
  // eighth digit for many of them.
  for (int j = 1; j <= 8; ++j) {
    for (std::uint32_t k = 1; k < 4096; k += 2) {
      // k stays below 4096, so each quotient is held exactly. 253 / 2^8 is 0.98828125, whose
      // eighth digit is the final 5, and it rounds up to .9882813 where rounding to even would
      // give .9882812.
      patterns.push_back(std::bit_cast<std::uint32_t>(std::ldexp(static_cast<float>(k), -j)));
    }
  }
  EXPECT_EQ(countMismatches(patterns), 0);
  EXPECT_EQ(formatSingle(-1234566.5f), "-1234567");
  EXPECT_EQ(formatSingle(0.125f), " .125");
  EXPECT_EQ(formatSingle(0x1p-24f), " 5.960464E-08");
}

TEST(FormatSingle, PowersOfTenAndCarryEdges) {
  std::vector<std::uint32_t> patterns;
  // The powers run slightly past both ends of the Single range. Targets that become infinite or
  // zero are dropped below.
  for (int p = -46; p <= 39; ++p) {
    // Nearest Singles to 10^p and to 9999999.5 x 10^(p-7), where a carry out
    // of 9999999 happens, with their neighbours.
    for (long double target : {std::pow(10.0L, p), 9999999.5L * std::pow(10.0L, p - 7)}) {
      const float nearest = static_cast<float>(target);
      if (!std::isfinite(nearest) || nearest == 0.0f) continue;
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(nearest);
      // Four steps to each side cover values just below and just above the carry.
      for (int k = -4; k <= 4; ++k) {
        patterns.push_back(stepped(bits, k));
        patterns.push_back(stepped(bits, k) | 0x80000000u);
      }
    }
  }
  EXPECT_EQ(countMismatches(patterns), 0);
  EXPECT_EQ(formatSingle(0.99999994f), " .9999999");
  // The first seven digits are 9.999999 and the rest, 68, rounds up through all the nines to
  // 1E-22.
  EXPECT_EQ(formatSingle(fromBits(0x1AF1C900)), " 1E-22");  // 9.99999968E-23
  EXPECT_EQ(formatSingle(fromBits(0x0A4FB11E)), " 1E-32");  // 9.99999950E-33
  EXPECT_EQ(formatSingle(9999999.0f), " 9999999");
  // The eighth digit is 2, so this one stays at seven nines and must not carry.
  EXPECT_EQ(formatSingle(99999992.0f), " 9.999999E+07");
}

TEST(FormatSingle, SubnormalsAndRangeEnds) {
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t bits = 0; bits < 4096; ++bits) patterns.push_back(bits);
  // This range straddles 0x00800000, the smallest normal value, with 4096 patterns on each side.
  for (std::uint32_t bits = 0x007FF000; bits < 0x00801000; ++bits) patterns.push_back(bits);
  for (std::uint32_t bits = 0x7F7FF000; bits <= 0x7F7FFFFF; ++bits) patterns.push_back(bits);
  std::mt19937 generator(2024);
  // The mask keeps the sign and fraction and clears the exponent, so each pattern is a subnormal
  // or a zero of either sign.
  for (int i = 0; i < 50'000; ++i) patterns.push_back(generator() & 0x807FFFFFu);
  EXPECT_EQ(countMismatches(patterns), 0);
}

TEST(FormatSingle, AgreesWithExactReferenceOnRandomPatterns) {
  std::mt19937 generator(0x5EED);
  std::vector<std::uint32_t> patterns(1'000'000);
  // Raw 32-bit output spreads the values evenly over the exponents, not over the number line.
  // Infinities and NaNs among them are skipped by countMismatches.
  for (std::uint32_t& bits : patterns) bits = generator();
  EXPECT_EQ(countMismatches(patterns), 0);
}

TEST(FormatSingle, TextShapeHolds) {
  // At most 13 characters, never ending in a point, no "0." at the front.
  std::mt19937 generator(77);
  for (int i = 0; i < 200'000; ++i) {
    const std::uint32_t bits = generator();
    if (!isFinitePattern(bits)) continue;
    const std::string text = formatSingle(fromBits(bits));
    // The shortest text is a sign position and one digit.
    ASSERT_GE(text.size(), 2u);
    // The longest is a sign, seven digits with a point, and a four-character exponent, as in
    // -3.402823E+38: 1 + 8 + 4 = 13.
    ASSERT_LE(text.size(), 13u) << text;
    ASSERT_NE(text.back(), '.') << text;
    ASSERT_TRUE(text[0] == ' ' || text[0] == '-') << text;
    // The comparison starts behind the sign position. Plain zero, " 0", passes because no point
    // follows its digit.
    ASSERT_NE(text.substr(1, 2), "0.") << text;
  }
}

}  // namespace
