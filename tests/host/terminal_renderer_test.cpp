/*
 * Feeds the bytes of TerminalRenderer to a MiniTerminal and compares the cells it ends up with to
 * the Screen, so that most tests judge the picture and not the exact bytes. Rig joins the two: its
 * present() and scroll() pass on the output and also return it, for tests that limit its length or
 * look for a sequence. The renderer works from what it has already sent, so all its output must
 * reach the terminal in order. A scroll is announced with the old screen; the test then moves the
 * rows itself and presents.
 */
#include "host/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/cp437_table.h"
#include "host/support/mini_terminal.h"

namespace {

// Attribute 7 is grey on black. Filling the cells explicitly gives each test the same start,
// whatever a new Screen holds.
Screen blankScreen() {
  Screen s;
  for (auto& row : s.cells) row.fill(ScreenCell{32, 7});
  return s;
}

// Writes to the right from the given column without wrapping or moving the cursor; the caller has
// to keep the text within the row.
void put(Screen& s, int row, int column, std::string_view text, std::uint8_t attribute = 7) {
  for (char c : text) s.cell(row, column++) = ScreenCell{static_cast<std::uint8_t>(c), attribute};
}

// Every visible cell of the terminal shows the screen cell it stands for.
void expectShows(const MiniTerminal& t, const Screen& s, const TerminalRenderer& r,
                 int rowOffset = 0, int columnOffset = 0) {
  // Only the part that terminal and screen have in common is compared. The offsets say which
  // screen cell stands in the terminal's top left corner when the terminal is the smaller one.
  for (int tr = 1; tr <= std::min(t.rows(), 25); ++tr)
    for (int tc = 1; tc <= std::min(t.columns(), 80); ++tc) {
      SCOPED_TRACE(testing::Message() << "terminal cell " << tr << "," << tc);
      const MiniTerminal::Cell& got = t.at(tr, tc);
      // The renderer's own mapping supplies the expected look, so the check follows options such
      // as utf8 and colour. It does not prove the mapping itself; other tests pin that to fixed
      // values.
      TerminalRenderer::Shown want = r.shownFor(s.cell(tr + rowOffset, tc + columnOffset));
      ASSERT_EQ(got.glyph, want.glyph);
      ASSERT_EQ(got.background, want.pen.background);
      // A blank shows neither foreground nor blink, so the renderer may leave both as they were
      // and save bytes.
      if (want.glyph != ' ') {
        ASSERT_EQ(got.foreground, want.pen.foreground);
        ASSERT_EQ(got.blink, want.pen.blink);
      }
    }
}

struct Rig {
  // Both sides get the same size and the same background erase setting. If they differed, the
  // renderer would count on erased cells having a colour the terminal did not give them.
  explicit Rig(RendererOptions options = {}, int rows = 25, int columns = 80)
      : renderer(options, rows, columns), terminal(rows, columns, options.backgroundErase) {}
  std::string present(const Screen& s) {
    std::string out;
    renderer.present(s, out);
    terminal.feed(out);
    return out;
  }
  // The screen passed in still has its old rows. Only the terminal moves here, so the caller has
  // to shift its cells before the next present.
  std::string scroll(const Screen& s, int top, int bottom) {
    std::string out;
    renderer.scroll(s, top, bottom, out);
    terminal.feed(out);
    return out;
  }
  TerminalRenderer renderer;
  MiniTerminal terminal;
};

TEST(TerminalRenderer, FirstFrameClearsAndTurnsAutowrapOff) {
  Rig rig;
  Screen s = blankScreen();
  put(s, 1, 1, "Hello");
  std::string out = rig.present(s);
  // rfind with position 0 can match only at the start, so this demands that autowrap is off before
  // anything is drawn.
  EXPECT_EQ(out.rfind("\x1b[?7l", 0), 0u);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[?1049"), std::string::npos);  // never the alternate screen
  EXPECT_FALSE(rig.terminal.autowrap());
  EXPECT_FALSE(rig.terminal.cursorVisible());
  expectShows(rig.terminal, s, rig.renderer);
}

TEST(TerminalRenderer, EveryByteShowsAsItsGlyphAndNeverAsAControl) {
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ASCII");
    RendererOptions options;
    options.utf8 = utf8;
    Rig rig(options);
    Screen s = blankScreen();
    // Byte b stands in row 1 + b / 80, column 1 + b % 80: byte 1 at (1,2) and byte 255 at (4,16),
    // the cells checked below.
    for (int b = 0; b < 256; ++b)
      s.cell(1 + b / 80, 1 + b % 80) = ScreenCell{static_cast<std::uint8_t>(b), 7};
    s.cell(25, 80) = ScreenCell{'X', 7};  // the bottom-right cell never scrolls
    std::string out = rig.present(s);
    expectShows(rig.terminal, s, rig.renderer);
    // Drawing the last cell with autowrap on could push the top row away; no line may have left
    // the screen.
    EXPECT_EQ(rig.terminal.scrolledOff(), 0);
    if (!utf8) {
      for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
      EXPECT_EQ(rig.terminal.at(1, 2).glyph, static_cast<std::uint32_t>('?'));
      EXPECT_EQ(rig.terminal.at(4, 16).glyph, static_cast<std::uint32_t>('?'));  // 255
    } else {
      // U+263A, the white smiling face, is what code page 437 shows for byte 1.
      EXPECT_EQ(rig.terminal.at(1, 2).glyph, 0x263Au);
    }
  }
}

TEST(TerminalRenderer, ATypedCharacterCostsOneByte) {
  Rig rig;
  Screen s = blankScreen();
  put(s, 3, 1, "Input your boosted Strength: ");
  // The prompt is 29 characters long, so the cursor waits in column 30.
  s.row = 3;
  s.column = 30;
  s.cursorVisible = true;
  rig.present(s);
  put(s, 3, 30, "1");
  // Printing the digit already takes the terminal's cursor to column 31, so no movement has to be
  // sent with it.
  s.column = 31;
  EXPECT_EQ(rig.present(s), "1");
  // Moving the cursor back one place: a backspace.
  s.column = 30;
  EXPECT_EQ(rig.present(s), "\b");
  // Nothing changed: nothing sent.
  EXPECT_EQ(rig.present(s), "");
}

TEST(TerminalRenderer, AttributesChangeOnlyWhereTheyDiffer) {
  Rig rig;
  Screen s = blankScreen();
  rig.present(s);
  put(s, 1, 1, "ab", 135);  // blinking grey on black
  std::string out = rig.present(s);
  // The blanks before left the terminal's default foreground in force.
  EXPECT_EQ(out, "\x1b[H\x1b[37;5mab");
  // The cursor already stands in column 3 and grey is still in force, so only blink has to be
  // turned off.
  put(s, 1, 3, "c", 7);
  EXPECT_EQ(rig.present(s), "\x1b[25mc");
  expectShows(rig.terminal, s, rig.renderer);
}

TEST(TerminalRenderer, ColoursFollowThePcPalette) {
  Rig rig;
  Screen s = blankScreen();
  // The high four bits hold blink and background, the low four the foreground: 0x1E is background
  // 1 and foreground 14. The PC counts blue as 1 and red as 4 where the terminal has 4 and 1,
  // hence 44 for blue and 31 for red; the bright yellow becomes 93.
  put(s, 1, 1, "x", 0x1E);  // yellow on blue
  put(s, 1, 2, "y", 0x04);  // red on black
  rig.present(s);
  EXPECT_EQ(rig.terminal.at(1, 1).foreground, 93);
  EXPECT_EQ(rig.terminal.at(1, 1).background, 44);
  EXPECT_EQ(rig.terminal.at(1, 2).foreground, 31);
  EXPECT_EQ(rig.terminal.at(1, 2).background, 40);
}

TEST(TerminalRenderer, NoColourKeepsBlinkOnly) {
  RendererOptions options;
  options.colour = false;
  Rig rig(options);
  Screen s = blankScreen();
  // 0x9E is the yellow on blue of 0x1E with the blink bit 0x80 added. Only that bit may reach the
  // terminal; both colours stay at their defaults.
  put(s, 1, 1, "x", 0x9E);
  std::string out = rig.present(s);
  EXPECT_EQ(rig.terminal.at(1, 1).foreground, 39);
  EXPECT_EQ(rig.terminal.at(1, 1).background, 49);
  EXPECT_TRUE(rig.terminal.at(1, 1).blink);
  // Blank cells already match the cleared terminal: the frame is short.
  EXPECT_LT(out.size(), 40u);
}

TEST(TerminalRenderer, ScrollUsesTheTerminalsRegion) {
  Rig rig;
  Screen s = blankScreen();
  for (int r = 1; r <= 24; ++r) put(s, r, 1, "row " + std::to_string(r));
  put(s, 25, 1, "1       2");
  rig.present(s);
  // The renderer is told first and the cells move afterwards, as with the display's hook before a
  // scroll.
  std::string out = rig.scroll(s, 1, 24);
  EXPECT_NE(out.find("\x1b[1;24r"), std::string::npos);
  // The region has to be given back, or later line feeds would go on scrolling only part of the
  // terminal.
  EXPECT_NE(out.find("\x1b[r"), std::string::npos);
  // The screen scrolls the same way; only the new bottom row is then drawn.
  for (int r = 1; r < 24; ++r)
    s.cells[static_cast<std::size_t>(r - 1)] = s.cells[static_cast<std::size_t>(r)];
  // Index 23 is screen row 24, the lowest row of the scrolled window; row 25 stays where it is.
  s.cells[23].fill(ScreenCell{32, 7});
  put(s, 24, 1, "new");
  std::string after = rig.present(s);
  // Redrawing the shifted rows would take more than 120 bytes, so this shows that the renderer
  // counts them as already moved.
  EXPECT_LT(after.size(), 120u);
  expectShows(rig.terminal, s, rig.renderer);
}

TEST(TerminalRenderer, WholeScreenScrollNeedsNoRegion) {
  Rig rig;
  Screen s = blankScreen();
  put(s, 25, 1, "bottom");
  rig.present(s);
  std::string out = rig.scroll(s, 1, 25);
  // The output of a scroll holds no text, so an 'r' in it could come only from a region sequence.
  EXPECT_EQ(out.find("r"), std::string::npos);
  EXPECT_EQ(rig.terminal.scrolledOff(), 1);
}

TEST(TerminalRenderer, RandomChangesAlwaysEndAsTheScreen) {
  // A fixed seed makes a failing frame come up again at the same number.
  std::mt19937 random(12345);
  // With and without background erase the same cell changes need different bytes, so both are run
  // against a terminal that behaves accordingly.
  for (bool bce : {false, true}) {
    RendererOptions options;
    options.backgroundErase = bce;
    Rig rig(options);
    Screen s = blankScreen();
    int scrolls = 0;
    for (int frame = 0; frame < 150; ++frame) {
      SCOPED_TRACE(frame);
      int changes = static_cast<int>(random() % 12);
      for (int i = 0; i < changes; ++i) {
        int r = 1 + static_cast<int>(random() % 25), c = 1 + static_cast<int>(random() % 80);
        // About three cells in four keep attribute 7 and the rest take any value, which mixes runs
        // of one pen with sudden changes.
        std::uint8_t attr = random() % 4 == 0 ? static_cast<std::uint8_t>(random()) : 7;
        s.cell(r, c) = ScreenCell{static_cast<std::uint8_t>(random()), attr};
      }
      s.row = static_cast<std::uint8_t>(1 + random() % 24);
      // Column 81 is included: the cursor may stand past the right edge after a full row, and is
      // then expected in column 80.
      s.column = static_cast<std::uint8_t>(1 + random() % 81);
      s.cursorVisible = random() % 2 == 0;
      s.insertCursor = random() % 2 == 0;
      s.attribute = random() % 3 == 0 ? 0x17 : 7;
      if (random() % 10 == 0) {
        rig.scroll(s, 1, 24);
        ++scrolls;
        for (int r = 1; r < 24; ++r)
          s.cells[static_cast<std::size_t>(r - 1)] = s.cells[static_cast<std::size_t>(r)];
        // The new row is filled with the current attribute, at times 0x17, so a coloured blank row
        // has to be right whether or not the terminal erases in colour.
        s.cells[23].fill(ScreenCell{32, s.attribute});
      }
      rig.present(s);
      expectShows(rig.terminal, s, rig.renderer);
      // An ASSERT inside expectShows leaves only that function. Without this test each later frame
      // would report the same damage again.
      if (HasFatalFailure()) return;
      // A hidden cursor may be left anywhere, so its position is compared only while it is
      // visible.
      if (s.cursorVisible) {
        EXPECT_EQ(rig.terminal.row(), s.row);
        EXPECT_EQ(rig.terminal.column(), std::min<int>(s.column, 80));
      }
      EXPECT_EQ(rig.terminal.cursorVisible(), s.cursorVisible);
    }
    // Each scroll of rows 1 to 24 pushes one line off the top, so any surplus would come from a
    // stray line feed.
    EXPECT_EQ(rig.terminal.scrolledOff(), scrolls);  // nothing else ever scrolled
  }
}

TEST(TerminalRenderer, SmallTerminalShowsThePartWithTheCursor) {
  Rig rig({}, 20, 60);
  Screen s = blankScreen();
  put(s, 24, 61, "tail");
  put(s, 1, 1, "head");
  s.row = 24;
  s.column = 70;
  s.cursorVisible = true;
  rig.present(s);
  // The cursor in row 24, column 70 needs offsets of 4 and 10 on 20 by 60. It lands in the bottom
  // right corner, "tail" starts in terminal column 51, and "head" is out of view.
  expectShows(rig.terminal, s, rig.renderer, 24 - 20, 70 - 60);
  EXPECT_EQ(rig.terminal.row(), 20);
  EXPECT_EQ(rig.terminal.column(), 60);
}

TEST(TerminalRenderer, LargeTerminalShowsTheScreenTopLeft) {
  Rig rig({}, 40, 120);
  Screen s = blankScreen();
  put(s, 25, 75, "corner");
  rig.present(s);
  expectShows(rig.terminal, s, rig.renderer);
  // "corner" ends in column 80, so the next column lies outside the screen and has to stay blank.
  EXPECT_EQ(rig.terminal.at(25, 81).glyph, static_cast<std::uint32_t>(' '));
}

TEST(TerminalRenderer, CursorShapes) {
  struct Case {
    const char* what;
    CursorShapes shapes;
    // -1 means that the terminal has received no sequence of that kind. Each shape setting must
    // therefore use its own sequence and leave the other one alone.
    int overwriteStyle, insertStyle, linuxOverwrite, linuxInsert;
  } cases[] = {
      {"DECSCUSR", CursorShapes::decscusr, 4, 2, -1, -1},
      {"linux console", CursorShapes::linuxConsole, -1, -1, 2, 4},
      {"none", CursorShapes::none, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RendererOptions options;
    options.cursorShapes = c.shapes;
    Rig rig(options);
    Screen s = blankScreen();
    s.cursorVisible = true;
    std::string out = rig.present(s);
    EXPECT_EQ(rig.terminal.cursorStyle(), c.overwriteStyle);
    EXPECT_EQ(rig.terminal.linuxCursor(), c.linuxOverwrite);
    s.insertCursor = true;
    rig.present(s);
    EXPECT_EQ(rig.terminal.cursorStyle(), c.insertStyle);
    EXPECT_EQ(rig.terminal.linuxCursor(), c.linuxInsert);
    std::string end = rig.renderer.restoreSequence(s);
    rig.terminal.feed(end);
    // Style 0 gives the shape back to the terminal; where no DECSCUSR was sent, none may be sent
    // at the end either.
    EXPECT_EQ(rig.terminal.cursorStyle(),
              c.shapes == CursorShapes::decscusr ? 0 : -1);  // the default
    EXPECT_EQ(rig.terminal.linuxCursor(), c.shapes == CursorShapes::linuxConsole ? 0 : -1);
    if (c.shapes != CursorShapes::decscusr) {
      EXPECT_EQ(end.find(" q"), std::string::npos);
    }
  }
}

TEST(TerminalRenderer, RestoreLeavesTheCursorOnAFreshLine) {
  Rig rig;
  Screen s = blankScreen();
  put(s, 5, 1, "Choose: 12*Break*");
  s.row = 5;
  // The text takes 17 columns, so the cursor stands behind it in column 18. Row 5 is in use and
  // the shell's prompt belongs on row 6.
  s.column = 18;
  rig.present(s);
  rig.terminal.feed(rig.renderer.restoreSequence(s));
  EXPECT_TRUE(rig.terminal.autowrap());
  EXPECT_TRUE(rig.terminal.cursorVisible());
  EXPECT_EQ(rig.terminal.row(), 6);
  EXPECT_EQ(rig.terminal.column(), 1);
  // In column 1 the row counts as fresh already, so the cursor stays on row 7 and no empty line is
  // added.
  s.row = 7;
  s.column = 1;
  rig.terminal.feed(rig.renderer.restoreSequence(s));
  EXPECT_EQ(rig.terminal.row(), 7);
  // Nothing drawn: nothing to give back.
  TerminalRenderer fresh({}, 25, 80);
  EXPECT_EQ(fresh.restoreSequence(s), "");
}

// The CSI sequences of `out`, as their parameter bytes and final byte.
std::vector<std::string> sequencesOf(const std::string& out) {
  std::vector<std::string> found;
  // Searching on from i + 2 skips the introducer just found, so each sequence is listed once.
  for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 2)) {
    std::size_t end = i + 2;
    while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7E)) ++end;
    // The length takes in the final byte: "\x1b[2J" at 0 ends at index 3 and gives "2J".
    found.push_back(out.substr(i + 2, end - i - 1));
  }
  return found;
}

TEST(TerminalRenderer, SendsOnlyWhatTheEntryOffers) {
  // A VT100's entry: no CHA, no VPA, no colours, no way to hide the cursor.
  RendererOptions options;
  // Each of these is switched off, so the renderer has to manage with full cursor addressing and
  // plain characters.
  options.colours = 0;
  options.columnAddress = false;
  options.rowAddress = false;
  options.hideCursor = false;
  options.blink = false;
  Rig rig(options);
  std::mt19937 random(7);
  Screen s = blankScreen();
  std::string all;
  for (int frame = 0; frame < 200; ++frame) {
    for (int change = 0; change < 6; ++change) {
      const int row = 1 + static_cast<int>(random() % 25),
                column = 1 + static_cast<int>(random() % 80);
      // 135 is 7 with blink. Half the cells ask for it although the entry offers none, so a leak
      // would show up in the sequences below.
      s.cell(row, column) = ScreenCell{static_cast<std::uint8_t>('A' + random() % 26),
                                       static_cast<std::uint8_t>(random() % 2 ? 7 : 135)};
    }
    s.row = static_cast<std::uint8_t>(1 + random() % 24);
    s.column = static_cast<std::uint8_t>(1 + random() % 80);
    s.cursorVisible = random() % 2 == 0;
    all += rig.present(s);
    // The cells are not shifted after this scroll, so the next present has to repair the moved
    // rows. The last scroll comes at frame 190, which leaves nine frames before the final
    // comparison.
    if (frame % 10 == 0) all += rig.scroll(s, 1, 24);
  }
  expectShows(rig.terminal, s, rig.renderer);
  for (const std::string& seq : sequencesOf(all)) {
    SCOPED_TRACE(seq);
    // 'G' sets the column alone and 'd' the row alone, the two movements this entry lacks.
    EXPECT_NE(seq.back(), 'G');
    EXPECT_NE(seq.back(), 'd');
    EXPECT_EQ(seq.find("?25"), std::string::npos);
    if (seq.back() == 'm') {
      // A reset of the pen is allowed; any other SGR would set a colour or blink.
      EXPECT_TRUE(seq == "0m" || seq == "m") << "colour or blink sent";
    }
  }
}

TEST(TerminalRenderer, CursorShapeGoesBackToTheTerminalsDefault) {
  struct Case {
    const char* what;
    std::string reset;
    int style;  // the last DECSCUSR the terminal received
  } cases[] = {
      {"the entry's reset", "\x1b[2 q", 2},
      {"no reset in the entry", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RendererOptions options;
    options.cursorShapes = CursorShapes::decscusr;
    options.cursorReset = c.reset;
    Rig rig(options);
    Screen s = blankScreen();
    s.cursorVisible = true;
    rig.present(s);
    // Shows that a shape really was set, without which the reset below would prove nothing.
    ASSERT_EQ(rig.terminal.cursorStyle(), 4);
    rig.terminal.feed(rig.renderer.restoreSequence(s));
    EXPECT_EQ(rig.terminal.cursorStyle(), c.style);
  }
  // A shape never set is never reset either.
  RendererOptions options;
  options.cursorShapes = CursorShapes::decscusr;
  Rig rig(options);
  Screen s = blankScreen();
  // The cursor of this screen is hidden, so the frame has no reason to send a shape.
  rig.present(s);
  EXPECT_EQ(rig.renderer.restoreSequence(s).find(" q"), std::string::npos);
}

TEST(TerminalRenderer, AltSendsEscapeForTheSessionOnly) {
  RendererOptions options;
  options.altSendsEscape = true;
  Rig rig(options);
  Screen s = blankScreen();
  std::string first = rig.present(s);
  // The order matters: setting the mode before saving it would store the program's own value, and
  // the user's would be lost.
  EXPECT_NE(first.find("\x1b[?1036s\x1b[?1036h"), std::string::npos) << "saved, then set";
  EXPECT_EQ(rig.terminal.altSendsEscape(), 1);
  EXPECT_EQ(rig.present(s).find("1036"), std::string::npos) << "set once";
  // A second save here would leave two entries on the terminal's stack, and a single restore would
  // not bring the first one back.
  rig.renderer.resize(25, 80);  // a redraw keeps the user's saved setting
  EXPECT_EQ(rig.present(s).find("1036"), std::string::npos);
  // Every end gives it back: the signal handlers write this same sequence.
  const std::string end = rig.renderer.restoreSequence(s);
  EXPECT_NE(end.find("\x1b[?1036r"), std::string::npos);
  rig.terminal.feed(end);
  // -1 is the value the terminal started with, so the restore brought back the user's setting and
  // did not merely turn the mode off.
  EXPECT_EQ(rig.terminal.altSendsEscape(), -1);
  EXPECT_EQ(rig.terminal.altModesSaved(), 0u);
  // After a stop the terminal was given back; the next frame takes it again.
  rig.renderer.invalidate();
  EXPECT_NE(rig.present(s).find("\x1b[?1036s\x1b[?1036h"), std::string::npos);
  // Elsewhere the mode is never touched.
  Rig plain;
  EXPECT_EQ(plain.present(s).find("1036"), std::string::npos);
  EXPECT_EQ(plain.renderer.restoreSequence(s).find("1036"), std::string::npos);
}

TEST(TerminalRenderer, ShortTerminalKeepsEveryRowInItsScrollback) {
  // These heights are below the 24 rows that text is printed on, so rows leave the visible part
  // before the window itself scrolls.
  for (int rows : {12, 20, 23}) {
    SCOPED_TRACE(testing::Message() << rows << " rows");
    Rig rig({}, rows, 80);
    Screen s = blankScreen();
    std::vector<std::string> printed;
    int line = 0;
    // Rows printed one by one down the screen, then on through scrolls of
    // the window, with frames only now and then; then a clear and more.
    auto print = [&](int count, int presentEvery) {
      for (int i = 0; i < count; ++i) {
        const std::string text = "row " + std::to_string(++line);
        // Row 24 is the last one for text: from there on the window scrolls and the new text goes
        // into the emptied row.
        if (s.row == 24) {
          rig.scroll(s, 1, 24);
          for (int r = 1; r < 24; ++r)
            s.cells[static_cast<std::size_t>(r - 1)] = s.cells[static_cast<std::size_t>(r)];
          s.cells[23].fill(ScreenCell{32, 7});
        } else if (line > 1 && !(s.row == 1 && s.column == 1)) {
          // Skipped for the first text and at the top left after a clear, so that printing starts
          // in row 1 and not in row 2.
          ++s.row;
        }
        put(s, s.row, 1, text);
        s.column = static_cast<std::uint8_t>(1 + text.size());
        printed.push_back(text);
        // Rows printed between two frames may pass out of the visible part without having been
        // shown; the renderer has to send them all the same.
        if (i % presentEvery == 0) rig.present(s);
      }
      rig.present(s);
    };
    // 40 rows fill the window's 24 and then scroll it 16 times.
    print(40, 3);
    {
      std::string out;
      // Called while s still holds the old rows, the last chance to send those a frame has not
      // shown yet.
      rig.renderer.clearing(s, out);
      rig.terminal.feed(out);
    }
    s = blankScreen();
    s.row = 1;
    s.column = 1;
    print(30, 7);
    // The scrollback followed by the visible rows is all that a user could still read, from top to
    // bottom.
    std::vector<std::string> seen = rig.terminal.history();
    for (int r = 1; r <= rows; ++r) seen.push_back(rig.terminal.rowText(r));
    // next moves on only at the expected row, so blanks and repeats in between are passed over. A
    // lost or misplaced row stops it, and the message names that row.
    std::size_t next = 0;
    for (const std::string& row : seen)
      if (next < printed.size() && row == printed[next]) ++next;
    EXPECT_EQ(next, printed.size())
        << "first row not found in order: " << printed[std::min(next, printed.size() - 1)];
    // The print position's part is on the terminal.
    EXPECT_EQ(rig.terminal.rowText(rows), "row " + std::to_string(line));
  }
}

}  // namespace
