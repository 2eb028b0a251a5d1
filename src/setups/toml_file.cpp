#include "setups/toml_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "console/answer_rules.h"
#include "console/display_width.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

// A whole value this small is written as an integer; its digits then read
// back exactly through a double.
constexpr double largestIntegerText = 1e15;

// The toml++ of Debian 12 (3.3.0) reaches a point it marks unreachable, which
// is undefined behaviour, when it asks whether a character of U+00A1..U+0499,
// U+2C5E..U+2FFF, U+3001..U+3057 or U+FB26..U+FEFE is a blank (mended in its
// later versions). No such character can be part of a key or a value of the
// program's files, so each becomes '?' before the parser sees it: a comment
// keeps its meaning, and a file that was refused is refused at the same line
// and column (toml++ counts columns in characters).
bool reachesParserFault(std::uint32_t code) {
  return (code >= 0xA1 && code <= 0x499) || (code >= 0x2C5E && code <= 0x2FFF) ||
         (code >= 0x3001 && code <= 0x3057) || (code >= 0xFB26 && code <= 0xFEFE);
}

std::string withoutParserFaults(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character c = firstCharacter(text);
    if (reachesParserFault(c.code) && c.length > 1) {
      out += '?';
    } else {
      out.append(text.substr(0, c.length));
    }
    text.remove_prefix(c.length);
  }
  return out;
}

}  // namespace

std::string tomlNumberText(Single value) {
  const double wide = value;
  if (wide == std::trunc(wide) && std::fabs(wide) < largestIntegerText) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(wide));
    return std::string(buffer, end.ptr);
  }
  std::string text = valueText(value);
  // A TOML float needs a point or an exponent ("1e+20" has one already).
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

std::string tomlPlace(std::string_view path, const toml::source_region& region) {
  std::ostringstream out;
  out << visibleText(path) << ':' << region.begin.line << ':' << region.begin.column << ": ";
  return out.str();
}

std::optional<std::string> tomlNumberSource(const toml::node& node) {
  char buffer[64];
  if (const auto* integer = node.as_integer()) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, integer->get());
    return std::string(buffer, end.ptr);
  }
  if (const auto* floating = node.as_floating_point()) {
    const double value = floating->get();
    if (!std::isfinite(value)) return std::nullopt;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
  }
  if (const auto* text = node.as_string()) return text->get();
  return std::nullopt;
}

std::optional<Single> tomlAnswer(const toml::node& node, std::string_view name,
                                 std::string_view path, std::string& error) {
  const std::optional<std::string> source = tomlNumberSource(node);
  if (!source) {
    error = tomlPlace(path, node.source()) + visibleText(name) + " is not a number";
    return std::nullopt;
  }
  const AnswerOutcome<Single> outcome = numberRule(*source);
  if (outcome.accepted()) return outcome.value();
  error = tomlPlace(path, node.source()) + visibleText(name) + ": " + quotedText(*source) +
          (std::holds_alternative<Redo>(outcome.result)
               ? std::string(" is not a number")
               : " is refused (" + std::string(std::get<ValueError>(outcome.result).message) + ")");
  return std::nullopt;
}

std::optional<toml::table> parseTomlFile(std::string_view text, std::string_view path,
                                         std::string& error) {
  try {
    return toml::parse(withoutParserFaults(text), path);
  } catch (const toml::parse_error& problem) {
    error = tomlPlace(path, problem.source()) + visibleText(problem.description());
    return std::nullopt;
  }
}
