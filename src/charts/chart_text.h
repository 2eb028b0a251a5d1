// Names from outside shown safely in a picture (on a terminal:
// console/text_columns.h).
#pragma once

#include <string>
#include <string_view>

// The text for XML character data and attribute values: & < > " ' escaped,
// after visibleText (XML cannot hold control characters at all).
std::string xmlText(std::string_view text);
