// What the program takes from the terminfo entries installed here.
#include "host/terminal_info.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/glyph_text.h"

namespace {

struct Entry {
  const char* term;
  bool cellAddressing, columnAddress, rowAddress, hideCursor, scrollRegion, blink;
  int colours;
  bool altSendsEscape;
  const char* cursorReset;
};

const Entry entries[] = {
    {"xterm-256color", true, true, true, true, true, true, 256, true, "\x1b[2 q"},
    {"tmux-256color", true, true, true, true, true, true, 256, false, "\x1b[2 q"},
    {"linux", true, true, true, true, true, true, 8, false, ""},
    // No CHA, no VPA, no colours, no hidden cursor; its padding is no text.
    {"vt100", true, false, false, false, true, true, 0, false, ""},
    // Cursor addressing of their own, or none: plain lines.
    {"vt52", false, false, false, false, false, false, 0, false, ""},
    {"dumb", false, false, false, false, false, false, 0, false, ""},
    {"no-such-terminal", false, true, true, true, true, true, 256, false, ""},
};

TEST(TerminalInfo, EachEntryOffersWhatItLists) {
  const int fd = ::open("/dev/null", O_RDWR);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.term);
    const TerminalInfo info = readTerminalInfo(e.term, fd);
    const RendererOptions& r = info.renderer;
    EXPECT_EQ(info.cellAddressing, e.cellAddressing);
    if (!info.cellAddressing) continue;  // the rest only matters to the cell renderer
    EXPECT_EQ(r.columnAddress, e.columnAddress);
    EXPECT_EQ(r.rowAddress, e.rowAddress);
    EXPECT_EQ(r.hideCursor, e.hideCursor);
    EXPECT_EQ(r.scrollRegion, e.scrollRegion);
    EXPECT_EQ(r.blink, e.blink);
    EXPECT_EQ(r.colours, e.colours);
    EXPECT_EQ(r.altSendsEscape, e.altSendsEscape);
    EXPECT_EQ(r.cursorReset, e.cursorReset);
  }
  ::close(fd);
}

TEST(TerminalInfo, PaddingIsNoText) {
  EXPECT_EQ(withoutPadding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
  EXPECT_EQ(withoutPadding("\x1b[5m$<2/>x"), "\x1b[5mx");
  EXPECT_EQ(withoutPadding("$5"), "$5");
}

TEST(GlyphText, NoByteReachesTheTerminalAsAControl) {
  // The line-drawing switch, a title and a bell, as an environment value.
  const std::string hostile = "\x1b(0q\x1b]0;x\a\x9b\x7f";
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ASCII");
    const std::string shown = glyphText(hostile, utf8);
    for (unsigned char b : shown) {
      EXPECT_GE(b, 0x20);
      EXPECT_NE(b, 0x7F);
      if (!utf8) {
        EXPECT_LT(b, 0x80);
      }
    }
  }
  EXPECT_EQ(glyphText("\x1b(0q", true), "\xe2\x86\x90(0q");  // ESC is the left arrow
  EXPECT_EQ(glyphText("\x1b(0q", false), "?(0q");
  EXPECT_EQ(glyphText("off", true), "off");
}

}  // namespace
