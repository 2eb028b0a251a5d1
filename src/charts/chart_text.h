// Names from outside shown safely: on a terminal and in a picture.
#pragma once

#include <string>
#include <string_view>

#include "console/visible_text.h"  // terminalText

// Columns the text takes on a terminal: one per character (the names of
// set-ups are short and wide characters rare enough to count as one).
int textColumns(std::string_view text);

// The text for XML character data and attribute values: & < > " ' escaped,
// after visibleText (XML cannot hold control characters at all).
std::string xmlText(std::string_view text);
