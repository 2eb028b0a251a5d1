#include "console/number_format.h"

#include <bit>
#include <cstdint>
#include <cstring>

// formatSingle works on the exact value of the Single, m x 2^e2 with m below
// 2^24, in integer arithmetic: no step of it rounds except the one rounding
// to 7 significant digits, so every finite Single gets the digits of its
// exact decimal value.

namespace {

using Wide128 = unsigned __int128;

constexpr int significantDigits = 7;
constexpr std::uint64_t smallestSevenDigit = 1'000'000;
constexpr std::uint64_t carryOutOfSevenDigits = 10'000'000;

constexpr Wide128 powerOfTen(int k) {
  Wide128 p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

// 10^0 .. 10^38; 10^38 is below 2^127.
constexpr int largestTablePower = 38;
struct PowersOfTen {
  Wide128 value[largestTablePower + 1];
  constexpr PowersOfTen() : value{} {
    for (int k = 0; k <= largestTablePower; ++k) value[k] = powerOfTen(k);
  }
};
constexpr PowersOfTen powersOfTen;

// An unsigned number of 256 bits, enough for m x 10^j with m below 2^24 and
// j up to 52 (below 2^197): the scaled value of the smallest Singles.
struct Wide256 {
  std::uint64_t limb[4] = {0, 0, 0, 0};  // least significant first

  void multiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& l : limb) {
      const Wide128 product = static_cast<Wide128>(l) * factor + carry;
      l = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
  }

  void multiplyByPowerOfTen(int j) {
    constexpr std::uint64_t tenToThe19 = 10'000'000'000'000'000'000u;
    for (; j >= 19; j -= 19) multiplyBy(tenToThe19);
    if (j > 0) multiplyBy(static_cast<std::uint64_t>(powersOfTen.value[j]));
  }

  bool bit(int position) const { return (limb[position / 64] >> (position % 64)) & 1u; }

  // The low 64 bits of this number shifted right by `shift` (0 .. 191).
  std::uint64_t shiftedRight(int shift) const {
    const int word = shift / 64;
    const int offset = shift % 64;
    std::uint64_t low = limb[word] >> offset;
    if (offset != 0 && word < 3) low |= limb[word + 1] << (64 - offset);
    return low;
  }
};

// floor(log10(2^e)) for -200 <= e <= 200: 78913 / 2^18 is within 8e-7 of
// log10(2), and for these e the product is never that close to a whole number.
constexpr int floorLog10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

struct Scaled {
  std::uint64_t truncated;  // floor(m x 2^e2 / 10^k)
  bool halfOrMore;          // the part cut off is at least one half
};

// m x 2^e2 / 10^k, for the k chosen below: then the quotient lies between
// 10^6 and 10^8, so k > 0 only for values of 10^7 and more, which are whole
// numbers (e2 >= 0), and k <= 0 with e2 >= 0 only for m x 2^e2 below 10^7.
Scaled scale(std::uint32_t m, int e2, int k) {
  if (k > 0) {
    // A whole number below 2^128 divided by 10^k (k <= 32).
    const Wide128 value = static_cast<Wide128>(m) << e2;
    const Wide128 divisor = powersOfTen.value[k];
    const Wide128 quotient = value / divisor;
    const Wide128 remainder = value - quotient * divisor;
    return {static_cast<std::uint64_t>(quotient), remainder >= divisor - remainder};
  }
  // m x 10^-k as a whole number, then a binary shift by -e2 places.
  Wide256 value;
  value.limb[0] = m;
  value.multiplyByPowerOfTen(-k);
  if (e2 >= 0) {
    return {value.shiftedRight(0) << e2, false};
  }
  const int shift = -e2;
  return {value.shiftedRight(shift), value.bit(shift - 1)};
}

char* appendDigits(char* out, const char* digits, int count) {
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

char* appendZeros(char* out, int count) {
  for (int i = 0; i < count; ++i) *out++ = '0';
  return out;
}

}  // namespace

TextString formatInteger16(Integer16 v) {
  // The magnitude in a wider type: -32768 has no positive Integer16.
  int magnitude = v < 0 ? -static_cast<int>(v) : static_cast<int>(v);
  char digits[8];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  TextString text(1, v < 0 ? '-' : ' ');
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

TextString formatSingle(Single x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t exponentField = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;

  // 1. The exact value m x 2^e2; subnormals have no hidden bit.
  std::uint32_t m = fraction;
  int e2 = -149;
  if (exponentField != 0) {
    m |= 0x800000;
    e2 = static_cast<int>(exponentField) - 150;
  }
  if (m == 0) return " 0";  // both zeros

  // 2. The power of ten k of the 7th significant digit. 2^lb <= value <
  // 2^(lb+1), so the value's leading power of ten is that of 2^lb or one more;
  // the quotient tells which.
  const int lb = std::bit_width(m) - 1 + e2;
  int k = floorLog10OfPowerOfTwo(lb) - (significantDigits - 1);
  Scaled scaled = scale(m, e2, k);
  if (scaled.truncated >= carryOutOfSevenDigits) {
    ++k;
    scaled = scale(m, e2, k);
  }

  // 3. Halves away from zero; a carry out of 9999999 moves to the next power.
  std::uint64_t d = scaled.truncated + (scaled.halfOrMore ? 1 : 0);
  if (d == carryOutOfSevenDigits) {
    d = smallestSevenDigit;
    ++k;
  }

  // 4. The digits without trailing zeros: d x 10^e.
  int e = k;
  while (d % 10 == 0) {
    d /= 10;
    ++e;
  }
  char digits[significantDigits];
  int n = 0;
  for (std::uint64_t rest = d; rest != 0; rest /= 10) ++n;
  for (int i = n - 1; i >= 0; --i, d /= 10) digits[i] = static_cast<char>('0' + d % 10);

  // 5. Fixed form while at most 7 places stand before the point and the last
  // digit at most 7 places after it; else the exponent form.
  char text[16];
  char* out = text;
  *out++ = (bits >> 31) != 0 ? '-' : ' ';
  const int before = e + n;  // digit places before the point
  if (e >= -significantDigits && before <= significantDigits) {
    if (before >= n) {
      out = appendDigits(out, digits, n);
      out = appendZeros(out, e);
    } else if (before > 0) {
      out = appendDigits(out, digits, before);
      *out++ = '.';
      out = appendDigits(out, digits + before, n - before);
    } else {
      *out++ = '.';
      out = appendZeros(out, -before);
      out = appendDigits(out, digits, n);
    }
  } else {
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      out = appendDigits(out, digits + 1, n - 1);
    }
    const int q = e + n - 1;  // power of ten of the first digit: -45 .. 38
    const int magnitude = q < 0 ? -q : q;
    *out++ = 'E';
    *out++ = q < 0 ? '-' : '+';
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  }
  return TextString(text, out);
}
