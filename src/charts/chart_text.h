// Names from outside shown safely: on a terminal and in a picture.
#pragma once

#include <string>
#include <string_view>

// The text with every control byte (C0, DEL, the C1 controls of UTF-8) and
// every byte that is not part of well-formed UTF-8 written as "\xNN"; with
// `utf8` false every other non-ASCII character becomes "?".
std::string terminalText(std::string_view text, bool utf8);

// Columns the text takes on a terminal: one per character (the names of
// set-ups are short and wide characters rare enough to count as one).
int textColumns(std::string_view text);

// The text for XML character data and attribute values: & < > " ' escaped,
// and what terminalText escapes written as "\xNN" (XML cannot hold control
// characters at all).
std::string xmlText(std::string_view text);
