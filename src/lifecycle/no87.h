// The NO87 setting: its value is shown once, before anything else.
#pragma once

#include <optional>
#include <string_view>

// The text to echo for the environment `entries` (a null-terminated array as
// in `environ`): the first entry that begins exactly with "NO87=" counts; the
// spaces after "=" are skipped and the rest is returned unchanged (trailing
// blanks included). nullopt when there is no such entry or only blanks
// follow the "=".
std::optional<std::string_view> no87Echo(const char* const* entries);
