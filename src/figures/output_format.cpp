/*
 * Maps formats to names and back through one array.
 */
#include "figures/output_format.h"

#include <array>

namespace {

// Indexed by the enumerator's value, so the order must match OutputFormat.
constexpr std::array<std::string_view, 5> names = {"text", "csv", "json", "svg", "markdown"};

}  // namespace

std::string_view formatName(OutputFormat format) { return names[static_cast<std::size_t>(format)]; }

std::optional<OutputFormat> formatNamed(std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<OutputFormat>(i);
  }
  return std::nullopt;
}

std::string formatList(std::span<const OutputFormat> formats) {
  std::string list;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    // Three names read "a, b or c"; two are joined by " or " alone.
    if (i > 0) list += i + 1 == formats.size() ? " or " : ", ";
    list += formatName(formats[i]);
  }
  return list;
}
