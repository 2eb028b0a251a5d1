// Text answers and printed texts are byte strings; any byte may occur.
#pragma once

#include <string>
#include <string_view>

using TextString = std::string;

// True exactly when both have the same length and the same bytes, compared as
// unsigned bytes; no case folding, no trimming.
bool textEquals(std::string_view a, std::string_view b);
