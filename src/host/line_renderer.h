// Shows the screen on a terminal that cannot address its cursor (TERM=dumb,
// or an entry whose moves are not the VT100's): plain lines, as a printing
// terminal would show the dialogue, and as readable as the transcript of
// redirected output.
//
// The renderer follows the print position down the screen: each row it
// reaches is written on a line of its own, once it is left; the row holding
// the print position is kept up to date in place (appended to, or rewritten
// after a carriage return when it changed otherwise, as the line editor
// does). Rows that scroll or are cleared off the screen have been written
// before they go. Row 25 (the key labels) is shown only when output reaches
// it. Nothing but glyphs, CR, LF and BEL is ever sent.
#pragma once

#include <string>

#include "console/screen.h"

class LineRenderer {
 public:
  struct Options {
    bool utf8 = true;
    int columns = screenWidth;  // the terminal's width
    bool autoMargins = true;    // am: a full line has wrapped by itself
    bool lateWrap = false;      // xenl: ... unless the wrap waits for the next character
  };
  explicit LineRenderer(Options options) : options_(options) {}

  void resize(int columns) { options_.columns = columns > 0 ? columns : screenWidth; }

  // The bytes that bring the terminal's lines up to the screen.
  void present(const Screen& screen, std::string& out);
  // Rows top..bottom are about to scroll up by one.
  void scroll(const Screen& screen, int top, int bottom, std::string& out);
  // The screen is about to be cleared.
  void clear(const Screen& screen, std::string& out);
  // Leaves the cursor at the start of a fresh line. Empty when nothing was
  // ever drawn.
  std::string restoreSequence() const;
  bool started() const { return started_; }

 private:
  // The row's bytes, trailing blanks cut; the print position's row keeps its
  // blanks up to the position (a prompt's last blank).
  std::string rowText(const Screen& screen, int row) const;
  void startLine(std::string& out);
  void show(const std::string& text, std::string& out);
  void moveCursorTo(std::size_t column, std::string& out);
  void write(std::string_view bytes, std::string& out) const;

  Options options_;
  bool started_ = false;
  int shownRow_ = 0;          // the screen row on the terminal's current line; < 1: none
  bool lineUsed_ = false;     // the current line stands for a row (it may be empty)
  std::string shown_;         // the screen bytes on the current line
  std::size_t cursorAt_ = 0;  // the cursor's place on it
};
