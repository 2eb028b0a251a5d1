#include "host/terminal_renderer.h"

#include <algorithm>

#include "host/cp437_table.h"

namespace {

constexpr int screenRows = TerminalRenderer::screenRows;
constexpr int screenColumns = TerminalRenderer::screenColumns;

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::uint8_t ansiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string number(int n) { return std::to_string(n); }

std::string cursorPosition(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  if (column == 1) return "\x1b[" + number(row) + "H";
  return "\x1b[" + number(row) + ";" + number(column) + "H";
}

std::string relative(int n, char final) {
  return n == 1 ? std::string("\x1b[") + final : "\x1b[" + number(n) + final;
}

void keepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

TerminalRenderer::TerminalRenderer(RendererOptions options, int rows, int columns)
    : options_(options),
      rows_(rows > 0 ? rows : screenRows),
      columns_(columns > 0 ? columns : screenColumns) {}

void TerminalRenderer::resize(int rows, int columns) {
  rows_ = rows > 0 ? rows : screenRows;
  columns_ = columns > 0 ? columns : screenColumns;
  needClear_ = true;
}

void TerminalRenderer::invalidate() {
  needClear_ = true;
  penKnown_ = false;
  cursorRow_ = cursorColumn_ = 0;
  cursorShown_ = Visibility::unknown;
  if (cursorShape_ != Shape::terminalDefault) cursorShape_ = Shape::unknown;
  // The terminal was given back, its Alt setting with it.
  altModeSet_ = false;
}

TerminalRenderer::Pen TerminalRenderer::penFor(std::uint8_t attribute) const {
  Pen pen;
  pen.blink = options_.blink && (attribute & 0x80) != 0;
  if (options_.colour && options_.colours >= 8) {
    int fg = attribute & 0x0F;
    const bool bright = fg >= 8 && options_.colours >= 16;
    pen.foreground = static_cast<std::uint8_t>((bright ? 90 : 30) + ansiIndex[fg & 7]);
    pen.background = static_cast<std::uint8_t>(40 + ansiIndex[(attribute >> 4) & 7]);
  }
  return pen;
}

TerminalRenderer::Shown TerminalRenderer::shownFor(const ScreenCell& cell) const {
  Shown shown;
  shown.known = true;
  std::uint16_t glyph = cp437Glyphs[cell.character];
  if (!options_.utf8) {
    if (glyph < 0x20 || glyph > 0x7E) glyph = '?';
  }
  shown.glyph = glyph;
  shown.pen = penFor(cell.attribute);
  if (glyph == ' ') {  // only the background of a blank shows
    shown.pen.foreground = 0;
    shown.pen.blink = false;
  }
  return shown;
}

void TerminalRenderer::emitGlyph(std::uint16_t glyph, std::string& out) const {
  if (options_.utf8)
    appendUtf8(out, glyph);
  else
    out.push_back(static_cast<char>(glyph));
}

void TerminalRenderer::setPen(const Pen& pen, bool blank, std::string& out) {
  Pen want = pen;
  if (blank) {
    if (penKnown_ && pen_.background == pen.background) return;
    want.foreground = penKnown_ ? pen_.foreground : 39;
    want.blink = penKnown_ && pen_.blink;
  }
  if (penKnown_ && pen_ == want) return;
  std::string full = "\x1b[0";
  if (want.foreground != 39) full += ";" + number(want.foreground);
  if (want.background != 49) full += ";" + number(want.background);
  if (want.blink) full += ";5";
  full += "m";
  if (penKnown_) {
    std::string changes;
    auto add = [&](int code) { changes += (changes.empty() ? "" : ";") + number(code); };
    if (want.foreground != pen_.foreground) add(want.foreground);
    if (want.background != pen_.background) add(want.background);
    if (want.blink != pen_.blink) add(want.blink ? 5 : 25);
    keepShorter(full, "\x1b[" + changes + "m");
  }
  out += full;
  pen_ = want;
  penKnown_ = true;
}

std::string TerminalRenderer::horizontalMove(int row, bool fromKnown, int from, int to,
                                             const Shown* rowCells) const {
  std::string best = cursorPosition(row, to);
  if (options_.columnAddress) keepShorter(best, relative(to, 'G'));
  if (to == 1)
    keepShorter(best, "\r");
  else if (options_.relativeMoves)
    keepShorter(best, "\r" + relative(to - 1, 'C'));
  if (!fromKnown) return best;
  if (to == from) return "";
  if (to > from) {
    if (options_.relativeMoves) keepShorter(best, relative(to - from, 'C'));
    if (rowCells != nullptr && penKnown_) {
      // Writing the cells in between again, when they need no pen change.
      std::string rewrite;
      for (int c = from; c < to && rewrite.size() < best.size(); ++c) {
        const Shown& cell = rowCells[c - 1];
        bool samePen =
            cell.glyph == ' ' ? cell.pen.background == pen_.background : cell.pen == pen_;
        if (!samePen) return best;
        emitGlyph(cell.glyph, rewrite);
      }
      keepShorter(best, rewrite);
    }
  } else {
    int n = from - to;
    if (n <= 4) keepShorter(best, std::string(static_cast<std::size_t>(n), '\b'));
    if (options_.relativeMoves) keepShorter(best, relative(n, 'D'));
  }
  return best;
}

void TerminalRenderer::moveTo(int row, int column, const Shown* rowCells, std::string& out) {
  if (cursorRow_ == row && cursorColumn_ == column) return;
  std::string best = cursorPosition(row, column);
  const bool columnKnown = cursorColumn_ != 0;
  if (cursorRow_ == row) {
    keepShorter(best, horizontalMove(row, columnKnown, cursorColumn_, column, rowCells));
  } else if (cursorRow_ != 0) {
    if (row > cursorRow_ && row - cursorRow_ <= 4)  // LF never scrolls here: row is on the terminal
      keepShorter(best, std::string(static_cast<std::size_t>(row - cursorRow_), '\n') +
                            horizontalMove(row, columnKnown, cursorColumn_, column, rowCells));
    if (options_.rowAddress && columnKnown && cursorColumn_ == column)
      keepShorter(best, relative(row, 'd'));
  }
  out += best;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::placeViewport(const Screen& screen, std::string& out) {
  auto place = [](int offset, int position, int visible, int total) {
    if (visible >= total) return 0;
    position = std::clamp(position, 1, total);
    if (position <= offset) offset = position - 1;
    if (position > offset + visible) offset = position - visible;
    return std::clamp(offset, 0, total - visible);
  };
  // Rows: as much of the top as the print position allows, so that a screen
  // cleared and written from the top is seen from its first row.
  const int rowOffset =
      rows_ >= screenRows ? 0 : std::clamp(screen.row - rows_, 0, screenRows - rows_);
  const int columnOffset = place(columnOffset_, screen.column, columns_, screenColumns);
  if (columnOffset != columnOffset_) {
    rowOffset_ = rowOffset;
    columnOffset_ = columnOffset;
    clearTerminal(screen, out);
    return;
  }
  if (rowOffset < rowOffset_) pushViewOff(screen, out);
  // Moving down, the rows that leave the top are drawn first and scrolled
  // off, so the terminal keeps them in its scrollback in order.
  while (rowOffset_ < rowOffset) scrollViewportDown(screen, out);
}

void TerminalRenderer::pushViewOff(const Screen& screen, std::string& out) {
  // What the terminal shows goes up into its scrollback as a whole, and the
  // view starts again, blank, at the top of the screen.
  Pen fill = options_.backgroundErase ? penFor(screen.attribute) : Pen{};
  setPen(fill, true, out);
  moveTo(rows_, 1, nullptr, out);
  out.append(static_cast<std::size_t>(rows_), '\n');
  Shown blank;
  blank.known = true;
  blank.pen = Pen{0, pen_.background, false};
  for (auto& row : front_) row.fill(blank);
  rowOffset_ = 0;
}

void TerminalRenderer::clearing(const Screen& screen, std::string& out) {
  if (rows_ >= screenRows || needClear_) return;
  present(screen, out);
  pushViewOff(screen, out);
}

void TerminalRenderer::scrollViewportDown(const Screen& screen, std::string& out) {
  const int visible = visibleRows();
  for (int tr = 1; tr <= visible; ++tr) drawRow(screen, tr, out);
  Pen fill = options_.backgroundErase ? penFor(screen.attribute) : Pen{};
  setPen(fill, true, out);
  moveTo(rows_, 1, nullptr, out);
  out += "\n";
  ++rowOffset_;
  // Terminal row t now shows what row t + 1 showed: the same screen row at
  // the new offset. Only the row that came in at the bottom is new.
  Shown blank;
  blank.known = true;
  blank.pen = Pen{0, pen_.background, false};
  front_[static_cast<std::size_t>(rowOffset_ + visible - 1)].fill(blank);
}

void TerminalRenderer::clearTerminal(const Screen& screen, std::string& out) {
  out += "\x1b[?7l";
  if (options_.altSendsEscape && !altModeSet_) {
    out += "\x1b[?1036s\x1b[?1036h";
    altModeSet_ = true;
  }
  if (options_.hideCursor && cursorShown_ != Visibility::hidden) {
    out += "\x1b[?25l";
    cursorShown_ = Visibility::hidden;
  }
  // With background erase the clear can already lay the screen's background.
  Pen clearPen = options_.backgroundErase ? penFor(screen.attribute) : Pen{};
  penKnown_ = false;
  setPen(clearPen, false, out);
  out += "\x1b[H\x1b[2J";
  cursorRow_ = cursorColumn_ = 1;
  Shown blank;
  blank.known = true;
  blank.pen = Pen{0, clearPen.background, false};
  for (auto& row : front_) row.fill(blank);
  needClear_ = false;
}

void TerminalRenderer::drawRow(const Screen& screen, int terminalRow, std::string& out) {
  const int screenRow = terminalRow + rowOffset_;
  std::array<Shown, screenColumns> wanted;
  for (int c = 0; c < screenColumns; ++c)
    wanted[static_cast<std::size_t>(c)] = shownFor(
        screen.cells[static_cast<std::size_t>(screenRow - 1)][static_cast<std::size_t>(c)]);
  auto& front = front_[static_cast<std::size_t>(screenRow - 1)];
  const int visible = std::min(columns_, screenColumns);
  const Shown* rowCells = wanted.data() + columnOffset_;  // indexed by terminal column - 1
  for (int tc = 1; tc <= visible; ++tc) {
    const std::size_t sc = static_cast<std::size_t>(tc - 1 + columnOffset_);
    if (front[sc] == wanted[sc]) continue;
    moveTo(terminalRow, tc, rowCells, out);
    setPen(wanted[sc].pen, wanted[sc].glyph == ' ', out);
    emitGlyph(wanted[sc].glyph, out);
    front[sc] = wanted[sc];
    // At the terminal's last column the cursor stays put (autowrap is off),
    // but terminals differ in what they report there: treat it as unknown.
    cursorColumn_ = tc < columns_ ? tc + 1 : 0;
  }
}

std::string TerminalRenderer::cursorDefaults() const {
  std::string s = options_.hideCursor ? "\x1b[?25h" : "";
  // The shape goes back to the terminal's own default, not to one of ours
  // (and after cnorm, which may set a shape of its own).
  if (cursorShape_ != Shape::terminalDefault) {
    if (options_.cursorShapes == CursorShapes::decscusr)
      s += options_.cursorReset.empty() ? "\x1b[0 q" : options_.cursorReset;
    if (options_.cursorShapes == CursorShapes::linuxConsole) s += "\x1b[?0c";
  }
  if (altModeSet_) s += "\x1b[?1036r";
  return s;
}

void TerminalRenderer::showCursor(const Screen& screen, std::string& out) {
  if (!screen.cursorVisible) {
    if (options_.hideCursor && cursorShown_ != Visibility::hidden) out += "\x1b[?25l";
    cursorShown_ = Visibility::hidden;
    return;
  }
  int row = std::clamp(screen.row - rowOffset_, 1, visibleRows());
  int column = std::clamp(std::min<int>(screen.column, screenColumns) - columnOffset_, 1,
                          std::min(columns_, screenColumns));
  moveTo(row, column, nullptr, out);
  if (options_.hideCursor && cursorShown_ != Visibility::shown) out += "\x1b[?25h";
  cursorShown_ = Visibility::shown;
  const Shape shape = screen.insertCursor ? Shape::block : Shape::underline;
  if (options_.cursorShapes != CursorShapes::none && cursorShape_ != shape) {
    const bool block = shape == Shape::block;
    if (options_.cursorShapes == CursorShapes::decscusr)
      out += block ? "\x1b[2 q" : "\x1b[4 q";
    else
      out += block ? "\x1b[?4c" : "\x1b[?2c";
    cursorShape_ = shape;
  }
}

void TerminalRenderer::present(const Screen& screen, std::string& out) {
  if (needClear_) {
    rowOffset_ = std::clamp(rowOffset_, 0, std::max(0, screenRows - rows_));
    columnOffset_ = std::clamp(columnOffset_, 0, std::max(0, screenColumns - columns_));
    clearTerminal(screen, out);
  }
  placeViewport(screen, out);
  const int visible = visibleRows();
  for (int tr = 1; tr <= visible; ++tr) drawRow(screen, tr, out);
  showCursor(screen, out);
  started_ = true;
}

void TerminalRenderer::scroll(const Screen& screen, int top, int bottom, std::string& out) {
  present(screen, out);
  // Rows of the window above the terminal's view have left it already; the
  // visible part scrolls, its top row into the terminal's scrollback.
  const int terminalTop = std::max(1, top - rowOffset_);
  const int terminalBottom = bottom - rowOffset_;
  const bool wholeTerminal = terminalTop == 1 && terminalBottom == rows_;
  if (columns_ < screenColumns || columnOffset_ != 0 || terminalBottom > visibleRows() ||
      terminalTop >= terminalBottom || (!wholeTerminal && !options_.scrollRegion))
    return;  // the next frame redraws the moved rows instead
  // The line the terminal brings in takes the current background where the
  // terminal erases with it, else the default one; set it so either way.
  Pen fill = options_.backgroundErase ? penFor(screen.attribute) : Pen{};
  setPen(fill, true, out);
  if (!wholeTerminal) {
    out += "\x1b[" + number(terminalTop) + ";" + number(terminalBottom) + "r";
    cursorRow_ = cursorColumn_ = 1;  // DECSTBM homes the cursor
  }
  moveTo(terminalBottom, 1, nullptr, out);
  out += "\n";
  if (!wholeTerminal) {
    out += "\x1b[r";
    cursorRow_ = cursorColumn_ = 1;
  }
  for (int r = top; r < bottom; ++r)
    front_[static_cast<std::size_t>(r - 1)] = front_[static_cast<std::size_t>(r)];
  Shown blank;
  blank.known = true;
  blank.pen = Pen{0, pen_.background, false};
  front_[static_cast<std::size_t>(bottom - 1)].fill(blank);
}

std::string TerminalRenderer::restoreSequence(const Screen& screen) const {
  if (!started_) return "";
  // The scroll region is reset too, in case a signal came between a frame's
  // region and its reset.
  std::string s = "\x1b[0m\x1b[?7h";
  if (options_.scrollRegion) s += "\x1b[r";
  s += cursorDefaults();
  int row = std::clamp(screen.row - rowOffset_, 1, visibleRows());
  s += cursorPosition(row, 1);
  if (screen.column > 1) s += "\n";  // a fresh line below, scrolling at the bottom
  return s;
}
