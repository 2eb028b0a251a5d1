#include "estimator/report_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

// A positive, finite number written wholly as a decimal (or exponent) number,
// with a "+" in front if the writer likes.
std::optional<double> hitPointsNamed(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // Nobody writes hit points in more than 64 characters.
  if (text.empty() || text.size() > 64) return std::nullopt;
  // Only what a person writes for hit points: digits, one point, an exponent.
  // strtod alone would also take leading blanks, "inf", "nan" and hexadecimal.
  for (char c : text) {
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return std::nullopt;
  }
  if (text.front() == '+' || text.front() == '-') return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}
