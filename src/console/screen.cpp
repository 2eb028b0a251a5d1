#include "console/screen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "console/number_format.h"

namespace {

constexpr std::uint8_t blank = 32;
constexpr std::string_view lineEndBytes = "\r\n";

// The stream's column only matters while it is at most width + 1; past that
// every later item and zone behaves the same, so the counter stops at 255
// instead of wrapping round to a small column.
void advanceStreamColumn(Screen& screen, std::size_t count) {
  const std::size_t next = screen.streamColumn + count;
  screen.streamColumn = static_cast<std::uint8_t>(std::min<std::size_t>(next, 255));
}

// The column the fit and Zone rules look at: the stream's when output is
// redirected, else the print position's.
int layoutColumn(const Screen& screen) {
  return screen.outputRedirected ? screen.streamColumn : screen.column;
}

void blankRow(Screen& screen, int r) {
  for (int c = 1; c <= screen.width; ++c) screen.cell(r, c) = ScreenCell{blank, screen.attribute};
}

// Rows top..bottom move up one row; the bottom row becomes blanks.
void scrollRows(Screen& screen, int top, int bottom) {
  if (screen.display != nullptr) screen.display->beforeScroll(screen, top, bottom);
  for (int r = top; r < bottom; ++r) screen.cells[r - 1] = screen.cells[r];
  blankRow(screen, bottom);
}

void printText(Screen& screen, std::string_view text, Separator separator) {
  const int w = screen.width;
  const int column = layoutColumn(screen);

  // The fit rule: an item that does not fit the rest of the row starts a new
  // one, unless it already stands at the row's start.
  const int left = std::max(0, w - (column - 1));
  if (text.size() > static_cast<std::size_t>(left) && column > 1) newLine(screen);

  writeText(screen, text);

  switch (separator) {
    case Separator::LineEnd:
      newLine(screen);
      break;
    case Separator::Join:
      break;
    case Separator::Zone: {
      const int c = layoutColumn(screen);
      const int next = ((c - 1) / zoneWidth + 1) * zoneWidth + 1;
      // A zone is used only when all of it lies on the row.
      if (next + zoneWidth - 1 <= w) {
        writeText(screen, std::string(static_cast<std::size_t>(next - c), ' '));
      } else {
        newLine(screen);
      }
      break;
    }
  }
}

}  // namespace

void printItem(Screen& screen, std::string_view text, Separator separator) {
  printText(screen, text, separator);
}

void printItem(Screen& screen, Integer16 value, Separator separator) {
  printText(screen, formatInteger16(value) + ' ', separator);
}

void printItem(Screen& screen, Single value, Separator separator) {
  printText(screen, formatSingle(value) + ' ', separator);
}

void writeText(Screen& screen, std::string_view text) {
  if (screen.outputRedirected) {
    if (screen.stream != nullptr) screen.stream->writeBytes(text);
    advanceStreamColumn(screen, text.size());
    return;
  }
  for (char ch : text) {
    // A full row ends only when another character comes.
    if (screen.column > screen.width) newLine(screen);
    screen.cell(screen.row, screen.column) =
        ScreenCell{static_cast<std::uint8_t>(ch), screen.attribute};
    ++screen.column;
  }
}

void newLine(Screen& screen) {
  if (screen.outputRedirected) {
    if (screen.stream != nullptr) screen.stream->writeBytes(lineEndBytes);
    screen.streamColumn = 1;
    return;
  }
  if (screen.pause != nullptr)
    screen.pause->lineEnd(screen);
  else
    newLineInCells(screen);
}

void newLineInCells(Screen& screen) {
  screen.column = 1;
  if (screen.row >= screen.windowBottom) {
    // Also from row 25, where only the end-of-program output can leave it.
    screen.row = screen.windowBottom;
    scrollWindow(screen);
  } else {
    ++screen.row;
  }
}

void scrollWindow(Screen& screen) { scrollRows(screen, screen.windowTop, screen.windowBottom); }

void clearScreen(Screen& screen) {
  if (screen.display != nullptr) screen.display->beforeClear(screen);
  for (int r = screen.windowTop; r <= screen.windowBottom; ++r) blankRow(screen, r);
  drawKeyLabelRow(screen);
  screen.row = screen.windowTop;
  screen.column = 1;
  if (screen.pause != nullptr) screen.pause->cleared(screen);
}

void setForeground(Screen& screen, Integer16 n, ErrorSite site) {
  if (n < 0 || n > 31) raiseRunTimeError(ErrorNumber::illegalFunctionCall, site);
  screen.foreground = static_cast<std::uint8_t>(n);
  // Bits 0-3 the colour, bits 4-6 the background, bit 7 blink (colours 16-31).
  screen.attribute = static_cast<std::uint8_t>(
      screen.foreground % 16 + 16 * (screen.background % 8) + (screen.foreground >= 16 ? 128 : 0));
}

void drawKeyLabelRow(Screen& screen) {
  const int r = screen.height;
  blankRow(screen, r);
  if (!screen.keyLabelsOn) return;
  // One cell of 8 columns per function key, its number left-aligned.
  for (int key = 1; key <= 10; ++key) {
    const std::string label = std::to_string(key);
    for (std::size_t i = 0; i < label.size(); ++i) {
      const int c = (key - 1) * 8 + 1 + static_cast<int>(i);
      if (c <= screen.width) {
        screen.cell(r, c) = ScreenCell{static_cast<std::uint8_t>(label[i]), screen.attribute};
      }
    }
  }
}

void teletypeWrite(Screen& screen, std::string_view text) {
  if (screen.outputRedirected) {
    if (screen.stream != nullptr) screen.stream->writeBytes(text);
    advanceStreamColumn(screen, text.size());
    return;
  }
  for (char ch : text) {
    if (screen.column > screen.width) teletypeNewLine(screen);
    screen.cell(screen.row, screen.column) =
        ScreenCell{static_cast<std::uint8_t>(ch), screen.attribute};
    ++screen.column;
  }
}

void teletypeNewLine(Screen& screen) {
  if (screen.outputRedirected) {
    if (screen.stream != nullptr) screen.stream->writeBytes(lineEndBytes);
    screen.streamColumn = 1;
    return;
  }
  screen.column = 1;
  if (screen.row < screen.height) {
    ++screen.row;
  } else {
    // The whole screen scrolls, the key label row included.
    scrollRows(screen, 1, screen.height);
  }
}

void ringBell(Screen& screen) {
  if (screen.display != nullptr) screen.display->bell();
}
