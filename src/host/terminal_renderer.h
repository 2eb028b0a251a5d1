// Draws the 80 x 25 cells of a Screen on a terminal by sending differences.
//
// The renderer keeps a copy of what the terminal shows (the front buffer)
// and, for each present, sends only the cells that differ from the screen,
// with the cheapest cursor moves and attribute changes. It writes nothing
// itself: every call appends the bytes for the terminal to `out`, so the
// caller can send one write per frame.
//
// It serves terminals whose entry addresses the cursor as the VT100 does
// (`CSI r ; c H`); RendererOptions say which of the other sequences below the
// entry offers, and only those are sent. (Terminals without that addressing
// get plain lines from the LineRenderer instead.)
//
// Sequences sent (1-based rows and columns):
//   CSI ? 7 l / CSI ? 7 h     autowrap off while running / on at the end,
//                             so no write ever wraps or scrolls (DECAWM, part
//                             of every VT100 that the addressing stands for)
//   CSI H, CSI 2 J            clear the whole terminal, on the first frame
//                             and after a resize or a stop
//   CSI r ; c H, CR, LF, BS   cursor moves, whichever is shortest, and where
//   CSI c G, CSI r d,         the entry has them (hpa, vpa, cuf, cub)
//   CSI n C, CSI n D
//   CSI ... m                 SGR: 30-37/90-97 foreground, 40-47 background,
//                             5/25 blink, 39/49 defaults, 0 reset (colours
//                             and blink only where the entry has them)
//   CSI t ; b r, CSI r        scrolling region for a scroll (LF at its bottom;
//                             csr)
//   CSI ? 25 l / CSI ? 25 h   cursor hidden / shown (civis, cnorm)
//   CSI 4 SP q, CSI 2 SP q    underline / block cursor (terminals with Ss);
//                             at the end the entry's Se or CSI 0 SP q, the
//                             terminal's own default shape
//   CSI ? 2 c, CSI ? 4 c, CSI ? 0 c   the same on the linux console
//   CSI ? 1036 s, h / r       Alt sends ESC-prefixed keys while running, the
//                             user's setting back at the end (xterm)
//
// Cell bytes never reach the terminal as controls: each is sent as the UTF-8
// form of its PC glyph, or, without UTF-8, as itself when printable ASCII and
// as '?' otherwise.
//
// Geometry: a terminal of at least 80 x 25 shows the screen at its top-left;
// a smaller one shows the part of the screen that holds the print position.
// That part is as near the top as the print position allows. When it moves
// down, the rows above it are drawn and scrolled off the top of the terminal,
// so they go into its scrollback in order and stay readable; when the screen
// is cleared, all the terminal shows goes up into the scrollback the same way
// and the view starts again at the top.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"

enum class CursorShapes {
  none,          // the shape cannot be set
  decscusr,      // CSI n SP q (terminfo Ss/Se)
  linuxConsole,  // CSI ? n c (the linux console's cursor size)
};

struct RendererOptions {
  bool utf8 = true;
  bool colour = true;  // false with NO_COLOR: terminal colours, blink kept
  CursorShapes cursorShapes = CursorShapes::none;
  bool backgroundErase = false;  // a clear fills with the current background
  // What the terminal's entry offers besides cursor addressing.
  int colours = 256;  // below 8: none; below 16: no bright foreground
  bool blink = true;
  bool columnAddress = true;  // hpa: CSI c G
  bool rowAddress = true;     // vpa: CSI r d
  bool relativeMoves = true;  // cuf, cub: CSI n C, CSI n D
  bool hideCursor = true;     // civis, cnorm
  bool scrollRegion = true;   // csr
  // Gives the cursor its default shape back (the entry's Se); empty: CSI 0 SP q.
  std::string cursorReset;
  // The terminal saves and restores private modes (CSI ? n s / r): Alt is
  // switched to send ESC-prefixed keys (mode 1036) while running.
  bool altSendsEscape = false;
};

class TerminalRenderer {
 public:
  TerminalRenderer(RendererOptions options, int rows, int columns);

  // The terminal changed size; the next frame clears and draws everything.
  void resize(int rows, int columns);
  // The terminal's content is unknown (after a stop); the next frame clears
  // and draws everything.
  void invalidate();

  // The screen is about to be cleared. A terminal that shows only part of it
  // shows the rest first and keeps all of it in its scrollback; a full-size
  // one needs nothing.
  void clearing(const Screen& screen, std::string& out);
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
  // How many rows of the screen the terminal shows at a time.
  int visibleRows() const { return std::min(rows_, screenRows); }

  static constexpr int screenRows = screenHeight;
  static constexpr int screenColumns = screenWidth;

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
  // Clears the whole terminal and forgets what it showed.
  void clearTerminal(const Screen& screen, std::string& out);
  void placeViewport(const Screen& screen, std::string& out);
  void scrollViewportDown(const Screen& screen, std::string& out);
  void pushViewOff(const Screen& screen, std::string& out);
  void drawRow(const Screen& screen, int terminalRow, std::string& out);
  void moveTo(int row, int column, const Shown* rowCells, std::string& out);
  std::string horizontalMove(int row, bool fromKnown, int from, int to,
                             const Shown* rowCells) const;
  void setPen(const Pen& pen, bool blank, std::string& out);
  void emitGlyph(std::uint16_t glyph, std::string& out) const;
  void showCursor(const Screen& screen, std::string& out);
  std::string cursorDefaults() const;

  RendererOptions options_;
  int rows_;
  int columns_;
  int rowOffset_ = 0;  // screen row shown on terminal row 1, minus one
  int columnOffset_ = 0;
  bool started_ = false;
  bool needClear_ = true;

  // The front buffer, in screen coordinates.
  std::array<std::array<Shown, screenColumns>, screenRows> front_{};

  // The terminal's state as far as it is known.
  Pen pen_{};
  bool penKnown_ = false;
  int cursorRow_ = 0;     // terminal row; 0 = unknown
  int cursorColumn_ = 0;  // terminal column; 0 = unknown
  enum class Visibility { unknown, hidden, shown };
  Visibility cursorShown_ = Visibility::unknown;
  enum class Shape {
    terminalDefault,  // never set by us: nothing to give back
    unknown,          // set by us, then the terminal was given back: set again when shown
    underline,
    block,
  };
  Shape cursorShape_ = Shape::terminalDefault;
  bool altModeSet_ = false;  // CSI ? 1036 s and h sent, not yet restored
};
