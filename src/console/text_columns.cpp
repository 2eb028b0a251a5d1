/*
 * Fits text into columns of a terminal, measuring by displayed width and not by bytes. cutToWidth
 * shortens by whole clusters, the pads fill up with blanks, and shownText makes outside text
 * displayable before it cuts. For tables, grownWidths shares out spare room and columnBlocks
 * splits columns that do not fit side by side; wrapWords breaks running text into lines.
 */
#include "console/text_columns.h"

#include <algorithm>

#include "console/display_width.h"
#include "console/visible_text.h"

namespace {

// The first character of `text` with the characters of no width that
// follow it (combining marks, joiners), or an escape of visibleText ("\\",
// "\xHH"): what a cut keeps or drops whole.
std::size_t clusterLength(std::string_view text, int& columns) {
  if (text.starts_with('\\')) {
    columns = text.size() >= 4 && text[1] == 'x' ? 4 : 2;
    // Keeps the length inside the text when it ends in the middle of an escape.
    return static_cast<std::size_t>(std::min<int>(columns, static_cast<int>(text.size())));
  }
  Utf8Character c = firstCharacter(text);
  std::size_t length = c.length;
  columns = characterWidth(c.code);
  while (length < text.size()) {
    c = firstCharacter(text.substr(length));
    if (characterWidth(c.code) != 0) break;
    length += c.length;
  }
  return length;
}

// A negative count, from text already wider than its column, gives no blanks instead of a huge
// size.
std::string blanks(int count) { return std::string(count > 0 ? count : 0, ' '); }

}  // namespace

std::string cutToWidth(std::string_view text, int columns) {
  if (displayWidth(text) <= columns) return std::string(text);
  // The mark's bytes are taken as its columns, so it must stay one column per byte.
  const int room = columns - static_cast<int>(cutMark.size());
  std::string kept;
  int used = 0;
  while (!text.empty()) {
    int width = 0;
    const std::size_t length = clusterLength(text, width);
    // Stops at the first cluster that does not fit, so a wide character can leave one column
    // unused.
    if (used + width > room) break;
    kept.append(text.substr(0, length));
    used += width;
    text.remove_prefix(length);
  }
  return columns > 0 ? kept + std::string(cutMark) : kept;
}

std::string padLeft(std::string_view text, int columns) {
  return blanks(columns - displayWidth(text)) + std::string(text);
}

std::string padRight(std::string_view text, int columns) {
  return std::string(text) + blanks(columns - displayWidth(text));
}

std::string shownText(std::string_view outside, bool utf8, int columns) {
  // The cut comes second because escapes change the width, and clusterLength can then keep each
  // one whole.
  return cutToWidth(terminalText(outside, utf8), columns);
}

std::vector<std::pair<std::size_t, std::size_t>> columnBlocks(std::span<const int> widths, int lead,
                                                              int width, std::size_t most) {
  std::vector<std::pair<std::size_t, std::size_t>> blocks;
  for (std::size_t first = 0; first < widths.size();) {
    // A block takes its first column even when that alone is too wide, so the loop always moves
    // on. With lead 5, width 25 and three columns of 10, the blocks are (0, 2) and (2, 3), the end
    // not included.
    std::size_t end = first + 1;
    int used = lead + widths[first];
    while (end < widths.size() && (most == 0 || end - first < most) &&
           used + widths[end] <= width) {
      used += widths[end++];
    }
    blocks.emplace_back(first, end);
    first = end;
  }
  return blocks;
}

std::vector<int> grownWidths(std::span<const int> least, std::span<const int> wanted, int room) {
  std::vector<int> widths(least.begin(), least.end());
  // Each pass gives every column still short of its wish one more, leftmost first, until room or
  // wishes run out: least 3, 3 with wanted 10, 4 and room 5 becomes 7, 4.
  for (bool grown = true; grown && room > 0;) {
    grown = false;
    for (std::size_t i = 0; i < widths.size() && room > 0; ++i) {
      if (i >= wanted.size() || widths[i] >= wanted[i]) continue;
      ++widths[i];
      --room;
      grown = true;
    }
  }
  return widths;
}

std::vector<std::string> wrapWords(std::string_view text, int columns) {
  std::vector<std::string> lines;
  int used = 0;
  for (std::size_t at = 0; at < text.size();) {
    at = text.find_first_not_of(" \n", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, end - at);
    const int width = displayWidth(word);
    // The 1 is the blank between words. A word wider than `columns` gets its own line, unbroken.
    if (lines.empty() || used + 1 + width > columns) {
      lines.emplace_back(word);
      used = width;
    } else {
      lines.back() += ' ';
      lines.back() += word;
      used += 1 + width;
    }
    at = end;
  }
  return lines;
}
