// Names from outside shown safely: on a terminal and in a picture.
#pragma once

#include <string>
#include <string_view>

// The text through visibleText (console/visible_text.h: control bytes and
// bytes outside well-formed UTF-8 as "\x1B"); with `utf8` false every other
// non-ASCII character becomes "?".
std::string terminalText(std::string_view text, bool utf8);

// Columns the text takes on a terminal: one per character (the names of
// set-ups are short and wide characters rare enough to count as one).
int textColumns(std::string_view text);

// The text for XML character data and attribute values: & < > " ' escaped,
// after visibleText (XML cannot hold control characters at all).
std::string xmlText(std::string_view text);
