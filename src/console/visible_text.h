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

// The text through visibleText for a terminal; with `utf8` false (a locale
// that is not UTF-8, where bytes 0x80..0x9F may be taken as controls) every
// byte from 0x80 up is written as "\xHH" too, so that "\xC3\xA9" and
// "\xC3\xA8" stay apart: the one rule of every command that shows outside
// text (list and show through CommandContext::terminalText as well).
std::string terminalText(std::string_view text, bool utf8);

// visibleText between single quotes, as messages quote outside text.
std::string quotedText(std::string_view text);
