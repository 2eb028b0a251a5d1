// The text rule and the number rule of the questions.
//
// Both read the accepted line as bytes followed by its end. Any byte may occur
// (the editor never puts a 0 into a line, but nothing here relies on that), and
// nothing here depends on the line being at most 255 bytes long.
//
// Blanks: the space, and tab and line feed wherever blanks are skipped; inside a
// decimal number carriage return is passed over as well. The edit line never
// holds the last three (they are editing keys there), so they matter only for
// lines that come from elsewhere.
//
// Two points the number form leaves open are settled here:
//  - A based number whose prefix ("&", "&H", "&O", with or without a sign after
//    it) is followed by no digit has the value 0. It counts as a number written
//    without digits, so the "%" and "&" suffixes reject it with "Type mismatch",
//    just as they reject a decimal "%" or "-%"; any other ending goes on to the
//    suffix and terminator as usual ("&" alone is 0, "&Hx" is Redo).
//  - A based number with more digits than 32 bits hold is "Overflow". Reading
//    on with the digits before the overflowing one would accept a silently
//    shortened value ("&H123456789" as &H12345678), which nobody typing it
//    means.
#include "console/answer_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view kOverflow = "Overflow";
constexpr std::string_view kTypeMismatch = "Type mismatch";

// Only this many significant digits of a decimal number count; later ones
// count as zeros.
constexpr int kSignificantDigits = 18;

// An exponent this large already puts every value far outside the double
// range, so accumulating stops here rather than overflowing.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// The Single range's bound as a double (exactly): a double at or above it
// would round to 2^128, beyond the Single range.
constexpr double kSingleOverflowBound = static_cast<double>(singleOverflowBound);

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDecimalBlank(char c) { return isBlank(c) || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  return pos;
}

std::size_t skipDecimalBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && isDecimalBlank(line[pos])) ++pos;
  return pos;
}

template <class Value>
AnswerOutcome<Value> redo() {
  return AnswerOutcome<Value>{Redo{}};
}

template <class Value>
AnswerOutcome<Value> valueError(std::string_view message) {
  return AnswerOutcome<Value>{ValueError{message}};
}

// The accepted value when nothing but blanks follows position `pos`.
template <class Value>
AnswerOutcome<Value> acceptIfAtEnd(std::string_view line, std::size_t pos, Value value) {
  if (skipBlanks(line, pos) != line.size()) return redo<Value>();
  return AnswerOutcome<Value>{std::move(value)};
}

// A decimal number as written: its sign, its significant digits (the first 18
// of them) and the power of ten that scales them.
struct DecimalNumber {
  bool negative = false;
  char digits[kSignificantDigits] = {};
  int digitCount = 0;         // significant digits kept; 0 when no digit is non-zero
  std::int64_t scale = 0;     // from the point and from dropped digits
  std::int64_t exponent = 0;  // the written exponent, signed, capped in magnitude
  bool anyDigit = false;      // at least one digit before the exponent
  bool hasPoint = false;
  bool hasExponent = false;
  std::size_t end = 0;  // the character that ended the number
};

// Reads the longest prefix from `pos` that has the form
//   [sign] digits-with-at-most-one-point [E|D [sign] digits]
// with blanks passed over anywhere inside it.
DecimalNumber readDecimal(std::string_view line, std::size_t pos) {
  DecimalNumber number;
  pos = skipDecimalBlanks(line, pos);
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
    number.negative = line[pos] == '-';
    pos = skipDecimalBlanks(line, pos + 1);
  }
  while (pos < line.size()) {
    const char c = line[pos];
    if (isDigit(c)) {
      number.anyDigit = true;
      if (number.digitCount == 0 && c == '0') {
        // A leading zero only places the point.
        if (number.hasPoint) --number.scale;
      } else if (number.digitCount < kSignificantDigits) {
        number.digits[number.digitCount++] = c;
        if (number.hasPoint) --number.scale;
      } else if (!number.hasPoint) {
        // Beyond the kept digits: a zero that still sets the magnitude.
        ++number.scale;
      }
    } else if (c == '.' && !number.hasPoint) {
      number.hasPoint = true;
    } else {
      break;
    }
    pos = skipDecimalBlanks(line, pos + 1);
  }
  if (pos < line.size() &&
      (line[pos] == 'E' || line[pos] == 'e' || line[pos] == 'D' || line[pos] == 'd')) {
    number.hasExponent = true;
    pos = skipDecimalBlanks(line, pos + 1);
    bool negativeExponent = false;
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
      negativeExponent = line[pos] == '-';
      pos = skipDecimalBlanks(line, pos + 1);
    }
    while (pos < line.size() && isDigit(line[pos])) {
      if (number.exponent < kExponentCap)
        number.exponent = number.exponent * 10 + (line[pos] - '0');
      pos = skipDecimalBlanks(line, pos + 1);
    }
    if (negativeExponent) number.exponent = -number.exponent;
  }
  number.end = pos;
  return number;
}

// The value of a whole number written with at most 10 significant digits, or
// false when it has more (and so lies outside every range asked about here).
bool wholeValue(const DecimalNumber& number, std::int64_t& value) {
  if (number.digitCount > 10) return false;
  std::int64_t magnitude = 0;
  for (int i = 0; i < number.digitCount; ++i) magnitude = magnitude * 10 + (number.digits[i] - '0');
  value = number.negative ? -magnitude : magnitude;
  return true;
}

// The "%" and "&" suffixes: a whole number (sign and digits only) in range.
bool satisfiesIntegerSuffix(const DecimalNumber& number, char suffix) {
  if (!number.anyDigit || number.hasPoint || number.hasExponent) return false;
  std::int64_t value = 0;
  if (!wholeValue(number, value)) return false;
  if (suffix == '%') return value >= -32768 && value <= 32767;
  return value >= -2147483648LL && value <= 2147483647LL;
}

// Decimal -> nearest double -> nearest Single, ties to even at each step.
// False when the value does not fit a Single (or not even a double).
bool decimalToSingle(const DecimalNumber& number, Single& result) {
  if (number.digitCount == 0) {
    // No non-zero digit: +0 whatever the sign and the exponent.
    result = 0.0f;
    return true;
  }
  // value = digits * 10^power, and digits lies in [10^(count-1), 10^count).
  const std::int64_t power = number.scale + number.exponent;
  if (number.digitCount - 1 + power >= 39) return false;  // >= 1e39, past every Single
  if (number.digitCount + power < -400) {
    // Below 1e-400: zero even as a double.
    result = number.negative ? -0.0f : 0.0f;
    return true;
  }
  // The kept digits as an integer with an exponent: no decimal point, so the
  // locale has nothing to change, and strtod rounds correctly. The exponent lies
  // within [-418, 38] here, far from any range strtod cannot handle.
  char text[kSignificantDigits + 32];
  int length = 0;
  for (int i = 0; i < number.digitCount; ++i) text[length++] = number.digits[i];
  std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "e%lld",
                static_cast<long long>(power));
  double value = std::strtod(text, nullptr);
  if (value >= kSingleOverflowBound) return false;
  if (number.negative) value = -value;
  result = static_cast<Single>(value);
  return true;
}

AnswerOutcome<Single> decimalRule(std::string_view line, std::size_t start) {
  const DecimalNumber number = readDecimal(line, start);
  std::size_t pos = number.end;
  if (pos < line.size()) {
    const char suffix = line[pos];
    if (suffix == '!' || suffix == '#') {
      ++pos;
    } else if (suffix == '%' || suffix == '&') {
      if (!satisfiesIntegerSuffix(number, suffix)) return valueError<Single>(kTypeMismatch);
      ++pos;
    }
  }
  Single value = 0.0f;
  if (!decimalToSingle(number, value)) return valueError<Single>(kOverflow);
  return acceptIfAtEnd(line, pos, value);
}

int digitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

// `start` is the position of the "&".
AnswerOutcome<Single> basedRule(std::string_view line, std::size_t start) {
  std::size_t pos = start + 1;
  int base = 8;
  if (pos < line.size() && (line[pos] == 'H' || line[pos] == 'h')) {
    base = 16;
    ++pos;
  } else if (pos < line.size() && (line[pos] == 'O' || line[pos] == 'o')) {
    ++pos;
  }
  bool negative = false;
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
    negative = line[pos] == '-';
    ++pos;
  }
  bool anyDigit = false;
  std::uint64_t digits = 0;
  while (pos < line.size()) {
    const int digit = digitValue(line[pos], base);
    if (digit < 0) break;
    ++pos;
    const std::uint64_t next =
        digits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (next > 0xFFFFFFFFu) return valueError<Single>(kOverflow);
    digits = next;
    anyDigit = true;
  }

  // The suffix must follow the last digit directly; after a blank it is the
  // terminator instead.
  char suffix = 0;
  if (pos < line.size() &&
      (line[pos] == '!' || line[pos] == '#' || line[pos] == '%' || line[pos] == '&')) {
    suffix = line[pos];
    ++pos;
  }

  const std::int64_t result =
      negative ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
  std::int32_t value = 0;
  if (result >= 0 && result <= 65535 && suffix != '&') {
    value = result >= 32768 ? static_cast<std::int32_t>(result - 65536)
                            : static_cast<std::int32_t>(result);
  } else {
    // 32-bit two's complement; the conversions are modular.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
  }

  if (suffix == '%' && (!anyDigit || value < -32768 || value > 32767))
    return valueError<Single>(kTypeMismatch);
  if (suffix == '&' && !anyDigit) return valueError<Single>(kTypeMismatch);

  // Every 32-bit integer is exact as a double; one rounding to Single.
  return acceptIfAtEnd(line, pos, static_cast<Single>(static_cast<double>(value)));
}

}  // namespace

AnswerOutcome<TextString> textRule(std::string_view line) {
  std::size_t pos = skipBlanks(line, 0);
  if (pos == line.size()) return AnswerOutcome<TextString>{TextString()};

  if (line[pos] == '"') {
    const std::size_t begin = pos + 1;
    const std::size_t close = line.find('"', begin);
    if (close == std::string_view::npos) {
      return AnswerOutcome<TextString>{TextString(line.substr(begin))};
    }
    return acceptIfAtEnd(line, close + 1, TextString(line.substr(begin, close - begin)));
  }

  const std::size_t comma = line.find(',', pos);
  if (comma != std::string_view::npos) return redo<TextString>();
  std::size_t end = line.size();
  while (end > pos && isBlank(line[end - 1])) --end;
  return AnswerOutcome<TextString>{TextString(line.substr(pos, end - pos))};
}

AnswerOutcome<Single> numberRule(std::string_view line) {
  const std::size_t pos = skipBlanks(line, 0);
  if (pos < line.size() && line[pos] == '&') return basedRule(line, pos);
  return decimalRule(line, pos);
}
