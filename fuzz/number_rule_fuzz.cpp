// Arbitrary bytes through the number rule. Any byte may occur, byte 0 included.
//
// Invariants checked:
//  - the outcome is one of the three, and a value error carries exactly
//    "Overflow" or "Type mismatch";
//  - an accepted value is a finite Single;
//  - an accepted value printed with 9 significant digits reads back as the same
//    Single (zero as +0, since a number without a non-zero digit is +0);
//  - blanks inside and around a decimal number do not matter: removing every
//    space, tab and line feed from a line that does not start with "&" leaves
//    the outcome and the value unchanged;
//  - a plain decimal number of at most 18 significant digits converts like the
//    C library's correctly rounded strtod, rounded once more to Single, or is
//    Overflow exactly when that double reaches (2 - 2^-24) * 2^127.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/answer_rules.h"

namespace {

void require(bool condition, const char* what, std::string_view line) {
  if (!condition) {
    std::fprintf(stderr, "number rule invariant broken: %s\nline (%zu bytes): ", what, line.size());
    for (unsigned char c : line) std::fprintf(stderr, "%02x ", c);
    std::fprintf(stderr, "\n");
    std::abort();
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 0 Accepted, 1 Redo, 2 Overflow, 3 Type mismatch.
int kindOf(const AnswerOutcome<Single>& outcome) {
  if (outcome.accepted()) return 0;
  if (std::holds_alternative<Redo>(outcome.result)) return 1;
  const std::string_view message = std::get<ValueError>(outcome.result).message;
  if (message == "Overflow") return 2;
  if (message == "Type mismatch") return 3;
  return -1;
}

std::uint32_t bitsOf(Single value) { return std::bit_cast<std::uint32_t>(value); }

bool sameOutcome(const AnswerOutcome<Single>& a, const AnswerOutcome<Single>& b) {
  if (kindOf(a) != kindOf(b)) return false;
  return !a.accepted() || bitsOf(a.value()) == bitsOf(b.value());
}

// What a line of the form [sign] digits [. digits] [E|D [sign] digits], with no
// blanks, should give, when it has at most 18 significant digits and a short
// exponent; false when the line is not of that form.
bool expectedPlainDecimal(std::string_view line, int& kind, std::uint32_t& bits) {
  std::size_t pos = 0;
  std::string mantissa;
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) mantissa += line[pos++];
  bool point = false;
  int significant = 0;
  bool nonZero = false;
  while (pos < line.size() && (isDigit(line[pos]) || (line[pos] == '.' && !point))) {
    if (line[pos] == '.') {
      point = true;
    } else {
      if (line[pos] != '0') nonZero = true;
      if (nonZero) ++significant;
    }
    mantissa += line[pos++];
  }
  std::string exponent;
  if (pos < line.size() &&
      (line[pos] == 'E' || line[pos] == 'e' || line[pos] == 'D' || line[pos] == 'd')) {
    ++pos;
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) exponent += line[pos++];
    while (pos < line.size() && isDigit(line[pos])) exponent += line[pos++];
  }
  if (pos != line.size() || significant > 18 || exponent.size() > 5) return false;
  kind = 0;
  if (!nonZero) {
    bits = 0;
    return true;
  }
  const bool exponentDigits = !exponent.empty() && isDigit(exponent.back());
  const std::string text = mantissa + "e" + (exponentDigits ? exponent : "0");
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::fabs(value) >= 0x1.ffffffp127) {
    kind = 2;
    return true;
  }
  bits = bitsOf(static_cast<Single>(value));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const AnswerOutcome<Single> outcome = numberRule(line);
  const int kind = kindOf(outcome);
  require(kind >= 0, "value error with an unknown message", line);
  require(sameOutcome(outcome, numberRule(line)), "same line, different outcome", line);

  if (outcome.accepted()) {
    const Single value = outcome.value();
    require(std::isfinite(value), "accepted value is not finite", line);
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    const AnswerOutcome<Single> reread = numberRule(text);
    require(reread.accepted(), "printed value does not read back", line);
    const std::uint32_t expected = value == 0.0f ? 0u : bitsOf(value);
    require(bitsOf(reread.value()) == expected, "printed value reads back differently", line);
  }

  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  if (first < line.size() && line[first] == '&') return 0;

  std::string squeezed;
  for (char c : line) {
    if (!isBlank(c)) squeezed += c;
  }
  require(sameOutcome(outcome, numberRule(squeezed)), "blanks changed the outcome", line);

  int expectedKind = 0;
  std::uint32_t expectedBits = 0;
  if (expectedPlainDecimal(squeezed, expectedKind, expectedBits)) {
    require(kind == expectedKind, "plain decimal: wrong outcome", line);
    if (kind == 0)
      require(bitsOf(outcome.value()) == expectedBits, "plain decimal: wrong value", line);
  }
  return 0;
}
