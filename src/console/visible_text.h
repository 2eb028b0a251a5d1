// Outside text (arguments, file contents, names read from a folder) echoed in
// a message: every byte that a terminal could take as a control is written as
// a visible escape, so a message never moves the cursor, retitles a window or
// changes colours.
#pragma once

#include <string>
#include <string_view>

// C0 controls, DEL, C1 controls (U+0080..U+009F), the bidirectional marks
// and overrides, the line and paragraph separators, and bytes that are not
// part of well-formed UTF-8 become "\xHH" (two upper-case hex digits per byte,
// "\x1B"); a backslash is doubled so that an escape is never ambiguous.
// Everything else, printable UTF-8 included, is kept as it is.
std::string visibleText(std::string_view text);

// visibleText between single quotes, as messages quote outside text.
std::string quotedText(std::string_view text);
