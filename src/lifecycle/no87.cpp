/*
 * Searches a null-terminated environment array for the first NO87 entry and hands back its value
 * without the leading spaces.
 */
#include "lifecycle/no87.h"

std::optional<std::string_view> no87Echo(const char* const* entries) {
  if (entries == nullptr) return std::nullopt;
  for (; *entries != nullptr; ++entries) {
    std::string_view entry = *entries;
    // Case matters: "no87=" is some other variable.
    if (!entry.starts_with("NO87=")) continue;
    entry.remove_prefix(5);
    const auto first = entry.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // A view into the entry's own text; nothing is copied.
    return entry.substr(first);
  }
  return std::nullopt;
}
