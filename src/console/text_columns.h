// The text kit of every printer that lays text out for a reader (compare's
// and sweep's tables, the terminal chart and its legend): text padded and
// cut by the columns its characters take on a terminal
// (console/display_width.h), never by bytes or code points, and outside
// text shown by the one rule of console/visible_text.h.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/output_style.h"

// How text reaches its reader: what the terminal on the other end can show,
// or the plain defaults for a file or a pipe.
struct TextStyle {
  int width = 80;     // columns: the terminal's, 80 when not a terminal
  bool utf8 = false;  // UTF-8 glyphs (braille, box lines): the locale is UTF-8
  // Outside text as UTF-8; false on a terminal whose locale is not UTF-8,
  // where its bytes from 0x80 up are escaped (terminalText).
  bool utf8Names = true;
  // The terminal's own sequences (console/output_style.h): a chart's series
  // in its colours, the best of a row in its bold (else followed by '*').
  OutputStyle marks;

  bool bold() const { return marks.hasBold(); }
};

// The mark in the last column of a text cut short, the same everywhere.
inline constexpr std::string_view cutMark = "~";

// `text` (UTF-8 without controls, as visibleText leaves it) in at most
// `columns` columns: as it is where it fits, else its first characters and
// cutMark, in `columns` columns (one fewer where a wide character would not
// fit). A character is never split, nor parted from the marks that join it,
// nor an escape of visibleText ("\\", "\xHH").
std::string cutToWidth(std::string_view text, int columns);

// `text` after (padLeft: right-aligned) or before (padRight) as many blanks
// as take it to `columns` columns; as it is where it takes as many.
std::string padLeft(std::string_view text, int columns);
std::string padRight(std::string_view text, int columns);

// Outside text (a label, a saved name) as a printer shows it: through
// terminalText (utf8 false: a terminal whose locale is not UTF-8), cut to
// `columns` columns.
std::string shownText(std::string_view outside, bool utf8, int columns);

// A table too wide for its reader, in blocks of columns one under the
// other: after a first column `lead` columns wide, column i takes
// widths[i]; each block holds as many columns as fit in `width`, at most
// `most` (0: no limit) and at least one. [first, end) of each block.
std::vector<std::pair<std::size_t, std::size_t>> columnBlocks(std::span<const int> widths, int lead,
                                                              int width, std::size_t most = 0);

// `text` in lines of at most `columns` columns, broken at blanks (and line
// ends) only, each line as full as the next word allows; a word wider than
// `columns` stands on a line of its own, whole.
std::vector<std::string> wrapWords(std::string_view text, int columns);

// Columns of least[i] columns each, grown toward wanted[i] (a name that
// would be cut) one column at a time, in turn, while `room` columns are
// left over to share out.
std::vector<int> grownWidths(std::span<const int> least, std::span<const int> wanted, int room);
