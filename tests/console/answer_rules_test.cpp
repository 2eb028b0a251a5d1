// The answer rules as tables: line in, outcome and value out. Number results
// are compared by their bit patterns, so -0 and +0, and neighbouring Singles,
// are told apart.
#include "console/answer_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

enum class Kind { Accepted, Redo, Overflow, TypeMismatch };

// Turns a kind into text so that a failed comparison prints two readable names rather than two
// numbers. The return after the switch is reached only by a value outside the enum.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Accepted:
      return "Accepted";
    case Kind::Redo:
      return "Redo";
    case Kind::Overflow:
      return "Overflow";
    case Kind::TypeMismatch:
      return "Type mismatch";
  }
  return "?";
}

// Sorts an outcome into one of the four kinds. The order of the tests matters: std::get throws
// unless a ValueError is held, so accepted values and Redo have to be ruled out first. The two
// value errors share one type and differ only in their message.
template <class Value>
Kind kindOf(const AnswerOutcome<Value>& outcome) {
  if (outcome.accepted()) return Kind::Accepted;
  if (std::holds_alternative<Redo>(outcome.result)) return Kind::Redo;
  const std::string_view message = std::get<ValueError>(outcome.result).message;
  if (message == "Overflow") return Kind::Overflow;
  if (message == "Type mismatch") return Kind::TypeMismatch;
  // ADD_FAILURE marks the test as failed but lets it run on. The Redo returned next only satisfies
  // the return type; a case that expects Redo still fails.
  ADD_FAILURE() << "unexpected message \"" << message << "\"";
  return Kind::Redo;
}

// Comparing bits is stricter than ==, which takes -0 and +0 as equal although their patterns are
// 0x80000000 and 0x00000000.
constexpr std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

struct NumberCase {
  std::string line;
  Kind kind;
  std::uint32_t bits;  // of the accepted Single; unused otherwise
  const char* why;
};

// Runs each line through numberRule and checks the kind first, then the bits. The trace lasts for
// one round of the loop, so a failure names its own line and reason.
void checkNumbers(const std::vector<NumberCase>& cases) {
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line \"" << c.line << "\": " << c.why);
    const AnswerOutcome<Single> outcome = numberRule(c.line);
    // The assertion leaves checkNumbers at the first wrong kind, so later rows of that table do
    // not run. It has to end the check here, because value() is read below on the strength of the
    // kind. A wrong bit pattern, by contrast, lets the next row run.
    ASSERT_STREQ(kindName(kindOf(outcome)), kindName(c.kind));
    if (c.kind == Kind::Accepted) {
      EXPECT_EQ(bitsOf(outcome.value()), c.bits)
          << std::hex << "got " << bitsOf(outcome.value()) << " = " << outcome.value();
    }
  }
}

// One-letter names keep the rows of the tables short enough to read as columns.
constexpr Kind A = Kind::Accepted;
constexpr Kind R = Kind::Redo;
constexpr Kind O = Kind::Overflow;
constexpr Kind T = Kind::TypeMismatch;
constexpr std::uint32_t kPositiveZero = 0x00000000;
constexpr std::uint32_t kNegativeZero = 0x80000000;
// This is (2 - 2^-23) * 2^127, about 3.4028235e38. The next higher pattern, 0x7F800000, is
// infinity.
constexpr std::uint32_t kLargestSingle = 0x7F7FFFFF;

// Any part of a decimal may be left out: digits before the point, digits after it, the exponent or
// its sign. The row for 0.1 gives its bits outright: 0x3DCCCCCD has exponent field 123, so it is
// about 1.6 * 2^-4, the nearest Single and not exactly 0.1.
TEST(NumberRule, PlainDecimals) {
  checkNumbers({
      {"", A, kPositiveZero, "an empty line is 0"},
      {"   ", A, kPositiveZero, "an all-blank line is 0"},
      {"10", A, bitsOf(10.0f), "a whole number"},
      {" -2.5 ", A, bitsOf(-2.5f), "blanks around a negative fraction"},
      {"1e5", A, bitsOf(100000.0f), "E exponent"},
      {"1D5", A, bitsOf(100000.0f), "D exponent"},
      {"1d5", A, bitsOf(100000.0f), "exponent letters in either case"},
      {"+.5", A, bitsOf(0.5f), "plus sign and no integer digits"},
      {"5", A, bitsOf(5.0f), "digits only"},
      {".5", A, bitsOf(0.5f), "point first"},
      {"5.", A, bitsOf(5.0f), "point last"},
      {"0.1", A, 0x3DCCCCCD, "the Single nearest to 0.1"},
      {"5E-3", A, bitsOf(0.005f), "negative exponent"},
      {"5e+2", A, bitsOf(500.0f), "explicit positive exponent"},
      {"5.e3", A, bitsOf(5000.0f), "point then exponent"},
      {"0007", A, bitsOf(7.0f), "leading zeros"},
      {"0.000125", A, bitsOf(0.000125f), "zeros after the point before the digits"},
  });
}

// Blanks are skipped wherever they stand in a decimal number, so "- 5 e - 3" reads as -5e-3, which
// is -0.005. Tab, line feed and carriage return count as blanks here; based numbers are stricter,
// as their own table shows.
TEST(NumberRule, BlanksInsideADecimalNumber) {
  checkNumbers({
      {"1 2", A, bitsOf(12.0f), "blanks among digits"},
      {"1 000", A, bitsOf(1000.0f), "digit grouping with a blank"},
      {"- 5", A, bitsOf(-5.0f), "blank between sign and digits"},
      {"5 e 3", A, bitsOf(5000.0f), "blanks around the exponent letter"},
      {"- 5 e - 3", A, bitsOf(-0.005f), "blanks everywhere"},
      {"1 . 5", A, bitsOf(1.5f), "blanks around the point"},
      {"\t5\n", A, bitsOf(5.0f), "tab and line feed are blanks"},
      {"1\r2", A, bitsOf(12.0f), "carriage return inside a decimal number"},
      {"5\r", A, bitsOf(5.0f), "carriage return after the digits belongs to the number"},
  });
}

// With no non-zero digit the result is +0, whatever the sign or exponent. This is why
// "0e999999999999" is accepted while the same exponent after a 1 is an overflow. A sign survives
// only where a non-zero digit was read, as in "-1e-50".
TEST(NumberRule, NoNonZeroDigitIsPositiveZero) {
  checkNumbers({
      {"-", A, kPositiveZero, "a sign alone"},
      {".", A, kPositiveZero, "a point alone"},
      {"-0.0", A, kPositiveZero, "negative zero loses its sign"},
      {"e", A, kPositiveZero, "an exponent letter alone"},
      {"D7", A, kPositiveZero, "an exponent without digits before it"},
      {".e3", A, kPositiveZero, "point and exponent, no digits"},
      {"-0e5", A, kPositiveZero, "the exponent of zero is dropped"},
      {"0e999999999999", A, kPositiveZero, "a huge exponent of zero is no overflow"},
      {"-000.000", A, kPositiveZero, "many zeros"},
  });
}

// After the exponent letter come at most one sign and then digits, and either may be absent. In
// "5e--3" the first minus is taken and the second is left over, which asks for the line again
// instead of reading 5.
TEST(NumberRule, ExponentForms) {
  checkNumbers({
      {"5e", A, bitsOf(5.0f), "letter with no digits is exponent 0"},
      {"5e+", A, bitsOf(5.0f), "letter and sign with no digits"},
      {"5D-", A, bitsOf(5.0f), "D, sign, no digits"},
      {"5e3e", R, 0, "a second exponent letter is left over"},
      {"5e.3", R, 0, "a point after the exponent letter is left over"},
      {"5e3.", R, 0, "a point after the exponent digits is left over"},
      {"5e--3", R, 0, "a second exponent sign is left over"},
  });
}

// A number must be followed by the end of the line; anything left over gives Redo, even when a
// good number stands before it. The rows with byte 0 pass a length to std::string, since a plain
// literal would end at that byte and "5" would be accepted.
TEST(NumberRule, WhatEndsANumber) {
  checkNumbers({
      {"abc", R, 0, "letters are no number"},
      {"12abc", R, 0, "trailing letters"},
      {"1,5", R, 0, "a comma ends the value"},
      {"5,", R, 0, "a trailing comma"},
      {"x5", R, 0, "a leading letter"},
      {"5 kg", R, 0, "a unit after a blank"},
      {"$5", R, 0, "a currency sign"},
      {"1.2.3", R, 0, "a second point ends the number"},
      {"5..", R, 0, "a second point directly after the first"},
      {"5-", R, 0, "a sign after the digits is no exponent"},
      {"5 -3", R, 0, "a sign after the digits even across a blank"},
      {"5.-3", R, 0, "a sign after the point"},
      {"+-5", R, 0, "a second sign"},
      {"\"5\"", R, 0, "quotes do not make a number"},
      {std::string("5\0", 2), R, 0, "byte 0 after the digits"},
      {std::string("\0", 1), R, 0, "byte 0 alone"},
      {"\xff", R, 0, "a byte above 127"},
      {"5\xb2", R, 0, "a superscript-like byte is no digit"},
  });
}

// Only the first 18 significant digits count. Those after them become zeros but keep their place,
// so a 24-digit number is its first 18 digits times 10^6. Leading zeros are not significant, on
// either side of the point. Long runs of zeros must balance against the exponent: a 1 in decimal
// place 301 with e301 gives exactly 1.
TEST(NumberRule, SignificantDigits) {
  checkNumbers({
      // 2^63 + 2^39 + 2^10 = 9223372586610590720 is the midpoint between two
      // doubles whose tie goes to 2^63 + 2^39, itself the midpoint between two
      // Singles whose tie goes to 2^63. The 19th digit must count as zero.
      {"9223372586610590721", A, 0x5F000000, "19th digit dropped: ties down"},
      {"9223372586610590730", A, 0x5F000001, "18th digit above the midpoint"},
      {"922337258661059072.1e1", A, 0x5F000000, "same digits with a point and exponent"},
      {"123456789012345678901234", A, bitsOf(123456789012345678000000.0f),
       "later digits are zeros but set the magnitude"},
      {"1.000000000000000000000000009", A, bitsOf(1.0f), "digits past the 18th after the point"},
      // 1 + 2^-24 is the midpoint between 1 and the next Single. 18 digits just
      // above it still give that midpoint as the double, which ties to 1.
      {"1.00000005960464478", A, 0x3F800000, "decimal -> double -> Single rounds twice"},
      {"1.0000000596046449", A, 0x3F800001, "past the double midpoint rounds up"},
      {"0.0000000000000000000000000000000000000000001e43", A, bitsOf(1.0f),
       "leading zeros after the point are not significant"},
      {std::string(300, '0') + "12", A, bitsOf(12.0f), "a very long line of leading zeros"},
      {"0." + std::string(300, '0') + "1e301", A, bitsOf(1.0f), "a long fraction scaled back"},
      {"1" + std::string(300, '0') + "e-300", A, bitsOf(1.0f), "a long integer scaled back"},
  });
}

// The bound lies halfway between the largest Single and 2^128. A double that equals it would round
// up to 2^128, so the bound itself already overflows, while the double just below still gives the
// largest Single. The text is rounded to a double first, so the integer one below the bound lands
// on the bound and overflows too. Overflow is also reported ahead of anything left over, as
// "1e39x" shows.
TEST(NumberRule, OverflowThreshold) {
  checkNumbers({
      {"3.4028235E38", A, kLargestSingle, "the largest Single as usually written"},
      {"3.4028234663852886e38", A, kLargestSingle, "the largest Single exactly"},
      {"3.4028235677973362e38", A, kLargestSingle, "the double just below (2-2^-24)*2^127"},
      {"3.40282356779733642e38", A, kLargestSingle, "18 digits just below the double midpoint"},
      {"3.40282356779733643e38", O, 0, "18 digits just above it round to the bound"},
      {"3.4028235677973366e38", O, 0, "the bound (2-2^-24)*2^127 itself"},
      {"-3.4028235677973366e38", O, 0, "the bound, negative"},
      {"-3.4028235677973362e38", A, kLargestSingle | 0x80000000, "just inside, negative"},
      {"340282356779733661637539395458142568447", O, 0, "one below the bound, as a double"},
      {"3.402823567797336428e38", A, kLargestSingle, "a 19th digit that would overflow is dropped"},
      {"3.5E38", O, 0, "above the largest Single"},
      {"1e39", O, 0, "a power of ten too large"},
      {"1e39x", O, 0, "value errors come before the terminator"},
      {"1e39!", O, 0, "a neutral suffix does not hide the overflow"},
      {"1.7976931348623157e308", O, 0, "the largest double"},
      {"1.8e308", O, 0, "beyond the double range"},
      {"1e400", O, 0, "far beyond the double range"},
      {"1e999999999999", O, 0, "an exponent too large for a 32-bit integer"},
      {"1e" + std::string(400, '9'), O, 0, "an exponent of 400 digits"},
      {std::string(400, '9'), O, 0, "400 digits"},
  });
}

// Too small is no error: the value becomes zero and keeps its sign, so "-1e-50" gives 0x80000000.
// The smallest subnormal is 2^-149. Exactly half of it, 2^-150, ties to the even pattern, zero,
// and the next double above gives pattern 1. The last two rows are neighbours on either side of
// the step from subnormal to normal.
TEST(NumberRule, TinyValues) {
  checkNumbers({
      {"1e-50", A, kPositiveZero, "below every Single: zero without a message"},
      {"-1e-50", A, kNegativeZero, "a negative value that underflows keeps its sign"},
      {"1e-400", A, kPositiveZero, "below every double"},
      {"1e-999999999999", A, kPositiveZero, "an exponent too small for a 32-bit integer"},
      {"-1e-999999999999", A, kNegativeZero, "the same, negative"},
      {"1.401298464324817e-45", A, 0x00000001, "the smallest subnormal"},
      {"7.1e-46", A, 0x00000001, "above half the smallest subnormal"},
      {"7e-46", A, kPositiveZero, "below half the smallest subnormal"},
      {"7.006492321624087e-46", A, 0x00000001, "the double just above 2^-150"},
      {"7.006492321624086e-46", A, kPositiveZero, "the double 2^-150 ties to zero"},
      {"1.1754942e-38", A, 0x007FFFFF, "the largest subnormal"},
      {"1.17549435e-38", A, 0x00800000, "the smallest normal"},
  });
}

// Percent and ampersand demand a whole number with at least one digit, no point and no exponent
// letter, within 16 or 32 bits. The range is checked on the whole number, before it becomes a
// Single: 2147483647 passes and only then rounds to 2147483648, while a typed 2147483648 is
// refused. The suffix check comes first of all, so "1e39%" is a type mismatch and not an overflow,
// and "5.5%x" is not a Redo.
TEST(NumberRule, TypeSuffixes) {
  checkNumbers({
      {"5%", A, bitsOf(5.0f), "percent on a small whole number"},
      {"5!", A, bitsOf(5.0f), "exclamation changes nothing"},
      {"5#", A, bitsOf(5.0f), "hash changes nothing"},
      {"5.5!", A, bitsOf(5.5f), "exclamation on a fraction"},
      {"5.5%", T, 0, "percent on a fraction"},
      {"40000%", T, 0, "percent out of 16-bit range"},
      {"40000&", A, bitsOf(40000.0f), "ampersand within 32-bit range"},
      {"3000000000&", T, 0, "ampersand out of 32-bit range"},
      {"32767%", A, bitsOf(32767.0f), "largest 16-bit value"},
      {"-32768%", A, bitsOf(-32768.0f), "smallest 16-bit value"},
      {"32768%", T, 0, "one above the 16-bit range"},
      {"-32769%", T, 0, "one below the 16-bit range"},
      {"2147483647&", A, bitsOf(2147483648.0f), "largest 32-bit value, rounded to Single"},
      {"-2147483648&", A, bitsOf(-2147483648.0f), "smallest 32-bit value"},
      {"2147483648&", T, 0, "one above the 32-bit range"},
      {"-2147483649&", T, 0, "one below the 32-bit range"},
      {"99999999999999999999%", T, 0, "far too many digits"},
      {"00000000000000000000005%", A, bitsOf(5.0f), "leading zeros do not count"},
      {"-0%", A, kPositiveZero, "negative zero as a whole number"},
      {"5e0%", T, 0, "an exponent is not allowed with percent"},
      {"5e%", T, 0, "nor an exponent letter alone"},
      {"5.%", T, 0, "nor a point"},
      {"%", T, 0, "percent needs at least one digit"},
      {"-&", T, 0, "ampersand needs at least one digit"},
      {"!", A, kPositiveZero, "a neutral suffix on no digits"},
      {"5 %", A, bitsOf(5.0f), "blanks before the suffix belong to the number"},
      {" 5 # ", A, bitsOf(5.0f), "blanks around the suffix"},
      {"1 0%", A, bitsOf(10.0f), "blanks among the digits of a whole number"},
      {"5&", A, bitsOf(5.0f), "ampersand after digits is a suffix, not a based number"},
      {"5!!", R, 0, "a second suffix is left over"},
      {"5%x", R, 0, "letters after a good suffix"},
      {"5.5%x", T, 0, "the suffix is checked before the terminator"},
      {"1e39%", T, 0, "the suffix is checked before the conversion"},
  });
}

// Up to 16 bits the value is read as two's complement: &H8000 is 32768 - 65536 = -32768, and
// &HFFFF is -1. A closing ampersand turns this folding off, so &HFFFF& is 65535. Wider values fold
// at 32 bits with or without the ampersand, which is why &HFFFFFFFF& is still -1.
TEST(NumberRule, BasedNumbers) {
  checkNumbers({
      {"&H10", A, bitsOf(16.0f), "hexadecimal"},
      {"&h1f", A, bitsOf(31.0f), "lower-case prefix and digits"},
      {"&H7FFF", A, bitsOf(32767.0f), "largest positive 16-bit"},
      {"&H8000", A, bitsOf(-32768.0f), "16-bit two's complement"},
      {"&HFFFF", A, bitsOf(-1.0f), "all 16 bits set"},
      {"&HFFFF&", A, bitsOf(65535.0f), "ampersand keeps 32 bits"},
      {"&H8000&", A, bitsOf(32768.0f), "ampersand keeps 32 bits, lower half"},
      {"&H10000", A, bitsOf(65536.0f), "beyond 16 bits reads as 32 bits"},
      {"&HFFFFFFFF", A, bitsOf(-1.0f), "all 32 bits set"},
      {"&HFFFFFFFF&", A, bitsOf(-1.0f), "all 32 bits set, with ampersand"},
      {"&O17", A, bitsOf(15.0f), "octal with its letter"},
      {"&o17", A, bitsOf(15.0f), "lower-case octal letter"},
      {"&17", A, bitsOf(15.0f), "octal without its letter"},
      {"&O37777777777", A, bitsOf(-1.0f), "32 bits of octal"},
      {" &H10 ", A, bitsOf(16.0f), "blanks around"},
      {"&H00000000000000001", A, bitsOf(1.0f), "leading zeros never overflow"},
  });
}

// The sign stands after the prefix. The digits are negated in 32 bits and the result isn't folded
// to 16, so &H-FFFF is -65535, although &HFFFF is -1. Negating the pattern FFFFFFFF wraps to 1. A
// sign before the ampersand makes the line a decimal: "-&H10" has no digits before its suffix and
// fails on that before the H is looked at.
TEST(NumberRule, BasedNumbersWithSigns) {
  checkNumbers({
      {"&H+10", A, bitsOf(16.0f), "plus after the prefix"},
      {"&H-1", A, bitsOf(-1.0f), "minus negates"},
      {"&H-8000", A, bitsOf(-32768.0f), "negative results read as 32 bits"},
      {"&H-FFFF", A, bitsOf(-65535.0f), "no 16-bit folding of a negative result"},
      {"&H-80000000", A, bitsOf(-2147483648.0f), "the smallest 32-bit value"},
      {"&H-FFFFFFFF", A, bitsOf(1.0f), "negation wraps in 32 bits"},
      {"&-17", A, bitsOf(-15.0f), "minus after a bare ampersand"},
      {"&O-17", A, bitsOf(-15.0f), "minus after the octal letter"},
      {"&H-0", A, kPositiveZero, "negative zero is zero"},
      {"-&H10", T, 0, "after a sign the ampersand is the suffix of a decimal without digits"},
      {"&H--1", R, 0, "one sign only"},
  });
}

// A suffix must follow the digits directly. In "&H10 %" the blank ends the number and the percent
// is left over, whereas "5 %" is accepted as a decimal. A percent still needs a value within 16
// bits: &HFFFF% gives -1, but &H10000% is a type mismatch. Carriage return, a blank within
// decimals, is left over here.
TEST(NumberRule, BasedNumberEndings) {
  checkNumbers({
      {"&H10!", A, bitsOf(16.0f), "neutral suffix directly after the digits"},
      {"&HFFFF#", A, bitsOf(-1.0f), "neutral suffix keeps the 16-bit reading"},
      {"&HFFFF%", A, bitsOf(-1.0f), "percent on a 16-bit value"},
      {"&H7FFF%", A, bitsOf(32767.0f), "percent on the largest 16-bit value"},
      {"&H10000%", T, 0, "percent on a value beyond 16 bits"},
      {"&H10 %", R, 0, "a blank makes the suffix the terminator"},
      {"&H10 !", R, 0, "even a neutral one"},
      {"&H 10", R, 0, "no blanks inside a based number"},
      {"&H1 0", R, 0, "nor among its digits"},
      {"&H10\r", R, 0, "carriage return is no blank after a based number"},
      {"&HG", R, 0, "no hexadecimal digit"},
      {"&8", R, 0, "8 is no octal digit"},
      {"&O19", R, 0, "9 ends an octal number"},
      {"&H1.5", R, 0, "no point in a based number"},
  });
}

// A prefix alone reads as zero, just as an empty decimal does, and a neutral suffix leaves it so.
// Percent and ampersand still insist on a digit, so "&%" and "&&" are type mismatches.
TEST(NumberRule, BasedPrefixWithoutDigitsIsZero) {
  checkNumbers({
      {"&", A, kPositiveZero, "a bare ampersand"},
      {"&H", A, kPositiveZero, "hexadecimal prefix alone"},
      {"&O", A, kPositiveZero, "octal prefix alone"},
      {"&H-", A, kPositiveZero, "prefix and sign alone"},
      {"&H!", A, kPositiveZero, "a neutral suffix"},
      {"&Hx", R, 0, "a letter after the prefix is the terminator"},
      {"&%", T, 0, "percent needs digits"},
      {"&&", T, 0, "ampersand needs digits"},
      {"&H-&", T, 0, "sign and ampersand, no digits"},
  });
}

// The limit is on the value and not on the count of digits. Octal 37777777777 is 2^32 - 1 and
// fits; 40000000000 is 2^32 and does not, though both have eleven digits. Leading zeros add
// nothing, so sixteen hexadecimal digits can fit. As with decimals, the overflow wins over a
// letter left over behind it.
TEST(NumberRule, BasedNumberBeyond32BitsIsOverflow) {
  checkNumbers({
      {"&H123456789", O, 0, "a ninth hexadecimal digit"},
      {"&H1234567890", O, 0, "more digits after the overflowing one"},
      {"&H123456789x", O, 0, "the overflow is found before the terminator"},
      {"&H00000000FFFFFFFF", A, bitsOf(-1.0f), "leading zeros do not count"},
      {"&O40000000000", O, 0, "the eleventh octal digit overflows"},
      {"&O37777777777", A, bitsOf(-1.0f), "the largest octal number that fits"},
      {"&H" + std::string(300, 'F'), O, 0, "a very long run of digits"},
  });
}

TEST(NumberRule, ValueErrorMessagesAreTheProgramsTexts) {
  const AnswerOutcome<Single> overflow = numberRule("1e39");
  const AnswerOutcome<Single> mismatch = numberRule("5.5%");
  // The type is asserted before std::get is used, since std::get would throw on another
  // alternative and hide which of the two lines went wrong.
  ASSERT_TRUE(std::holds_alternative<ValueError>(overflow.result));
  ASSERT_TRUE(std::holds_alternative<ValueError>(mismatch.result));
  EXPECT_EQ(std::get<ValueError>(overflow.result).message, "Overflow");
  EXPECT_EQ(std::get<ValueError>(mismatch.result).message, "Type mismatch");
}

struct TextCase {
  std::string line;
  Kind kind;
  std::string value;  // of the accepted text; unused otherwise
  const char* why;
};

// An unquoted text loses its outer blanks and may hold no comma; a quoted one keeps both up to the
// closing quote or the end of the line. After a closing quote only blanks may follow. Two quotes
// in a row are not read as one: in the row with three quotes the second closes the text and the
// third is left over.
TEST(TextRule, Table) {
  // Rows with byte 0 pass their length, as a plain literal would be cut at that byte. The row of
  // 300 letters shows that the rule itself sets no limit of 255 bytes.
  const std::vector<TextCase> cases = {
      {"w", A, "w", "one letter"},
      {"  w  ", A, "w", "blanks around are removed"},
      {" w ", A, "w", "one blank each side"},
      {"W", A, "W", "case is kept"},
      {"", A, "", "empty line is the empty text"},
      {"    ", A, "", "all blanks is the empty text"},
      {"a,b", R, "", "a comma outside quotes"},
      {"w,x", R, "", "a second value"},
      {",", R, "", "a comma alone"},
      {"a ,", R, "", "a comma after blanks"},
      {"\"a,b\"", A, "a,b", "a comma inside quotes"},
      {"\" w\"", A, " w", "a blank inside quotes is kept"},
      {"\"abc", A, "abc", "no closing quote runs to the end"},
      {"\"a, b  ", A, "a, b  ", "unclosed quote keeps commas and trailing blanks"},
      {"\"ab\"x", R, "", "text after the closing quote"},
      {"\"ab\"  ", A, "ab", "blanks after the closing quote"},
      {"  \"a b \"", A, "a b ", "leading blanks before the quote"},
      {"\"ab\",", R, "", "a comma after the closing quote"},
      {"\"a\"\"", R, "", "a third quote is left over"},
      {"\"\"", A, "", "empty quotes"},
      {"\"", A, "", "a lone quote"},
      {"a\"b", A, "a\"b", "a quote inside an unquoted text is a character"},
      {"a  b", A, "a  b", "inner blanks are kept"},
      {"\ta\t", A, "a", "tab is a blank"},
      {"\xff\x01\x7f", A, "\xff\x01\x7f", "any byte is a character"},
      {std::string("a\0b", 3), A, std::string("a\0b", 3), "even byte 0"},
      {std::string(300, 'x') + " ", A, std::string(300, 'x'), "a line past 255 bytes"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line \"" << c.line << "\": " << c.why);
    const AnswerOutcome<TextString> outcome = textRule(c.line);
    ASSERT_STREQ(kindName(kindOf(outcome)), kindName(c.kind));
    if (c.kind == Kind::Accepted) {
      // Both sides are compared as whole strings with their lengths, so a byte 0 in the middle
      // does not end the comparison.
      EXPECT_EQ(outcome.value(), c.value);
    }
  }
}

}  // namespace
