// Draws the 80 x 25 cells of a Screen on a terminal by sending differences.
//
// The renderer keeps a copy of what the terminal shows (the front buffer)
// and, for each present, sends only the cells that differ from the screen,
// with the cheapest cursor moves and attribute changes. It writes nothing
// itself: every call appends the bytes for the terminal to `out`, so the
// caller can send one write per frame.
//
// Sequences sent (1-based rows and columns):
//   CSI ? 7 l / CSI ? 7 h     autowrap off while running / on at the end,
//                             so no write ever wraps or scrolls
//   CSI H, CSI 2 J            clear the whole terminal, on the first frame
//                             and after a resize or a stop
//   CSI r ; c H, CSI r H, CSI c G, CSI r d, CSI n C, CSI n D, CR, LF, BS
//                             cursor moves, whichever is shortest
//   CSI ... m                 SGR: 30-37/90-97 foreground, 40-47 background,
//                             5/25 blink, 39/49 defaults, 0 reset
//   CSI t ; b r, CSI r        scrolling region for a scroll (LF at its bottom)
//   CSI ? 25 l / CSI ? 25 h   cursor hidden / shown
//   CSI 4 SP q, CSI 2 SP q    underline / block cursor (terminals with Ss)
//   CSI ? 2 c, CSI ? 4 c, CSI ? 0 c   the same on the linux console
//
// Cell bytes never reach the terminal as controls: each is sent as the UTF-8
// form of its PC glyph, or, without UTF-8, as itself when printable ASCII and
// as '?' otherwise.
//
// Geometry: a terminal of at least 80 x 25 shows the screen at its top-left;
// a smaller one shows the part of the screen that holds the print position.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"
#include "host/terminal_info.h"

struct RendererOptions {
  bool utf8 = true;
  bool colour = true;             // false with NO_COLOR: terminal colours, blink kept
  CursorShapes cursorShapes = CursorShapes::None;
  bool backgroundErase = false;   // a clear fills with the current background
};

class TerminalRenderer {
 public:
  TerminalRenderer(RendererOptions options, int rows, int columns);

  // The terminal changed size; the next frame clears and draws everything.
  void resize(int rows, int columns);
  // The terminal's content is unknown (after a stop); the next frame clears
  // and draws everything.
  void invalidate();

  // The bytes that make the terminal show `screen`.
  void present(const Screen& screen, std::string& out);
  // Rows top..bottom of `screen` are about to scroll up by one: show the
  // screen as it is, then scroll the terminal the same way where it can.
  void scroll(const Screen& screen, int top, int bottom, std::string& out);
  // The bytes that give the terminal back: attributes, autowrap, a visible
  // cursor of the default shape, the cursor at the start of a fresh line
  // below the print position. Empty when nothing was ever drawn.
  std::string restoreSequence(const Screen& screen) const;

  bool started() const { return started_; }

  // A cell as the terminal draws it. Blanks keep only their background: the
  // foreground and blink of a blank cannot be seen.
  struct Pen {
    std::uint8_t foreground = 39;  // SGR code: 30-37, 90-97, 39
    std::uint8_t background = 49;  // SGR code: 40-47, 49
    bool blink = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  struct Shown {
    std::uint16_t glyph = ' ';
    Pen pen{};
    bool known = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  Pen penFor(std::uint8_t attribute) const;
  Shown shownFor(const ScreenCell& cell) const;

 private:
  void begin(const Screen& screen, std::string& out);
  void placeViewport(const Screen& screen);
  void drawRow(const Screen& screen, int terminalRow, std::string& out);
  void moveTo(int row, int column, const Shown* rowCells, std::string& out);
  std::string horizontalMove(bool fromKnown, int from, int to, const Shown* rowCells) const;
  void setPen(const Pen& pen, bool blank, std::string& out);
  void emitGlyph(std::uint16_t glyph, std::string& out) const;
  void showCursor(const Screen& screen, std::string& out);
  std::string cursorDefaults() const;

  RendererOptions options_;
  int rows_;
  int columns_;
  int rowOffset_ = 0;     // screen row shown on terminal row 1, minus one
  int columnOffset_ = 0;
  bool started_ = false;
  bool needClear_ = true;

  // The front buffer, in screen coordinates.
  std::array<std::array<Shown, 80>, 25> front_{};

  // The terminal's state as far as it is known.
  Pen pen_{};
  bool penKnown_ = false;
  int cursorRow_ = 0;      // terminal row; 0 = unknown
  int cursorColumn_ = 0;   // terminal column; 0 = unknown
  int cursorShown_ = -1;   // -1 unknown, 0 hidden, 1 shown
  int cursorShape_ = -1;   // -1 default/unknown, 0 underline, 1 block
};
