// The text screen: 80 x 25 cells of a character byte and an attribute byte,
// the print position, and the print window (rows 1 to 24) that scrolls.
//
// Coordinates are 1-based: row 1..25, column 1..81, where column 81 means the
// row is full and the next character starts a new one. Row 25 is outside the
// print window and only holds the key label row (or blanks).
//
// When standard output is redirected, printed text goes to `stream` as bytes
// instead of into the cells, and `streamColumn` stands in for `column`.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/text_string.h"
#include "errors/run_time_error.h"
#include "numerics/arithmetic.h"

struct Screen;

// The size of the screen, in every part of the program that lays it out.
constexpr int screenWidth = 80;
constexpr int screenHeight = 25;

// Redirected standard output: buffered bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void writeBytes(std::string_view bytes) = 0;
  virtual void flush() = 0;
};

// The device that shows the cells (the user's terminal), if any.
class Display {
 public:
  virtual ~Display() = default;
  // The screen's rows top..bottom are about to scroll up by one. The display
  // shows the screen as it is now, then scrolls its own copy the same way.
  virtual void beforeScroll(const Screen& screen, int top, int bottom) = 0;
  // Show the screen as it is now (cells, cursor position, shape, visibility).
  virtual void present(const Screen& screen) = 0;
  // The console bell.
  virtual void bell() = 0;
  // How many rows of the screen the user sees at a time.
  virtual int visibleRows() const { return screenHeight; }
  // The screen is about to be cleared. A display that only adds lines shows
  // what is new before it goes; one that redraws cells needs nothing.
  virtual void beforeClear(const Screen&) {}
};

// Stands between printed output and the line ends it makes (MorePause).
class OutputPause {
 public:
  virtual ~OutputPause() = default;
  // A printed line end in the cells: moves the print position on (it calls
  // newLineInCells), waiting first if it must.
  virtual void lineEnd(Screen& screen) = 0;
  // The screen was cleared.
  virtual void cleared(Screen& screen) = 0;
};

struct ScreenCell {
  std::uint8_t character = 32;
  std::uint8_t attribute = 7;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

enum class Separator { Zone, Join, LineEnd };

constexpr int zoneWidth = 14;

struct Screen {
  std::uint8_t width = screenWidth;
  std::uint8_t height = screenHeight;
  std::uint8_t windowTop = 1;
  std::uint8_t windowBottom = screenHeight - 1;
  std::uint8_t row = 1;     // print position, 1-based
  std::uint8_t column = 1;  // 1 .. width + 1
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  std::uint8_t attribute = 7;
  std::array<std::array<ScreenCell, screenWidth>, screenHeight>
      cells{};  // cells[row - 1][column - 1]
  bool cursorVisible = false;
  bool insertCursor = false;  // cursor shape: block (insert mode) or underline
  bool keyLabelsOn = false;
  bool outputRedirected = false;
  std::uint8_t streamColumn = 1;
  ByteSink* stream = nullptr;    // standard output, when outputRedirected
  Display* display = nullptr;    // the terminal showing the cells, or none
  OutputPause* pause = nullptr;  // asked at every printed line end in the cells, if set

  ScreenCell& cell(int r, int c) { return cells[r - 1][c - 1]; }
  const ScreenCell& cell(int r, int c) const { return cells[r - 1][c - 1]; }
};

// Prints an item with the fit rule, then its separator. Numbers print as
// their text (number_format.h) and one blank.
void printItem(Screen& screen, std::string_view text, Separator separator);
void printItem(Screen& screen, Integer16 value, Separator separator);
void printItem(Screen& screen, Single value, Separator separator);

// Writes text at the print position, wrapping at the right edge; no fit rule.
void writeText(Screen& screen, std::string_view text);
void newLine(Screen& screen);
void clearScreen(Screen& screen);
// n outside 0..31 is run-time error 5, "Illegal function call", at `where`.
void setForeground(Screen& screen, Integer16 n, ErrorSite site);
void drawKeyLabelRow(Screen& screen);

// Scrolls the cells of the print window (rows windowTop..windowBottom) up by
// one row; the bottom row becomes blanks in the current attribute. The print
// position does not move and nothing goes to the stream. newLine uses it at
// the window's bottom row; line input uses it to keep a wrapping edit line on
// the screen.
void scrollWindow(Screen& screen);

// newLine in the cells alone, even when printed text goes to the stream: line
// input keeps the edit line in the cells and moves on there by itself.
void newLineInCells(Screen& screen);

// Plain teletype output for the end of the program (error report, "*Break*",
// the exit-key lines): written at the print position, not kept to the print
// window. A line end on row 24 moves to row 25; on row 25 all 25 rows scroll.
void teletypeWrite(Screen& screen, std::string_view text);
void teletypeNewLine(Screen& screen);

// Sounds the console bell on the display (never into redirected output).
void ringBell(Screen& screen);
