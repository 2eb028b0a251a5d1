// Plain lines for terminals that cannot address the cursor: only glyphs, CR,
// LF and nothing else, and the lines read as the transcript does.
#include "host/line_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/glyph_text.h"

namespace {

// A printing terminal: CR, LF, and characters that wrap at the last column
// (am without xenl, as TERM=dumb); any other control fails the test.
class Teletype {
 public:
  // One empty line exists from the start, so lines_.back() is valid before any byte has arrived.
  explicit Teletype(int columns) : columns_(columns) { lines_.emplace_back(); }
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == '\r') {
        // CR moves only the column. The cells already printed stay until later characters
        // overwrite them, which is how a row is retyped in place.
        column_ = 0;
      } else if (b == '\n') {
        // LF opens a line but keeps the column, so text after a bare LF starts below the old print
        // position, with blanks before it.
        lines_.emplace_back();
      } else if (b < 0x20 || b == 0x7F) {
        ADD_FAILURE() << "control byte " << int(b);
      } else if ((b & 0xC0) == 0x80) {
        // The lead byte has already moved column_ on, so its cell is one to the left. Without a
        // lead byte before it, column_ could be 0 and the index would be out of range.
        lines_.back()[static_cast<std::size_t>(column_ - 1)] += static_cast<char>(b);  // UTF-8 tail
      } else {
        // The wrap waits for the next character: 80 characters on 80 columns leave column_ at 80
        // and add no line, and the 81st opens one. A CR or LF in between still acts on the full
        // line.
        if (column_ == columns_) {
          lines_.emplace_back();
          column_ = 0;
        }
        auto& line = lines_.back();
        // Cells skipped over on a short line are created as empty strings, which lines() shows as
        // blanks.
        if (line.size() <= static_cast<std::size_t>(column_))
          line.resize(static_cast<std::size_t>(column_) + 1);
        line[static_cast<std::size_t>(column_++)] = std::string(1, static_cast<char>(b));
      }
    }
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& cells : lines_) {
      std::string s;
      for (const auto& c : cells) s += c.empty() ? " " : c;
      // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
      // string is erased. An empty line thus compares as "".
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }

 private:
  int columns_;
  int column_ = 0;
  std::vector<std::vector<std::string>> lines_;
};

// The screen wired to a LineRenderer and a Teletype, as the display does.
class LineDisplay final : public Display {
 public:
  explicit LineDisplay(int columns)
      : renderer_(LineRenderer::Options{true, columns, true, false}), tty_(columns) {}
  // Each hook asks the renderer for bytes and prints them at once, so the teletype has what was
  // sent for the old contents before the next request is made.
  void beforeScroll(const Screen& s, int top, int bottom) override {
    run([&](std::string& o) { renderer_.scroll(s, top, bottom, o); });
  }
  void beforeClear(const Screen& s) override {
    run([&](std::string& o) { renderer_.clear(s, o); });
  }
  void present(const Screen& s) override {
    run([&](std::string& o) { renderer_.present(s, o); });
  }
  void bell() override {}
  // The restore bytes go to the teletype but not into sent; an escape byte among them would still
  // fail, as a control byte.
  void end() { tty_.feed(renderer_.restoreSequence()); }
  std::vector<std::string> lines() const { return tty_.lines(); }
  std::string sent;

 private:
  template <typename F>
  void run(F f) {
    // The renderer gets an empty string for each request, so the bytes are recorded and printed
    // once, in the order of the calls.
    std::string out;
    f(out);
    sent += out;
    tty_.feed(out);
  }
  LineRenderer renderer_;
  Teletype tty_;
};

TEST(LineRenderer, TheDialogueReadsAsItsTranscript) {
  LineDisplay display(80);
  Screen s;
  s.display = &display;
  clearScreen(s);
  // 189 characters on 80 columns make rows of 80, 80 and 29.
  const std::string welcome(189, 'w');  // three rows of the screen, one line of the transcript
  printItem(s, welcome, Separator::LineEnd);
  printItem(s, "", Separator::LineEnd);
  writeText(s, "Choose: ");
  display.present(s);
  // Typing, a change that is no append, and the accepted answer.
  writeText(s, "bx");
  display.present(s);
  // The cell is changed directly, not through writeText, so the row already sent as "Choose: bx"
  // must be corrected by the next present. The "w" written later makes it "Choose: bw".
  s.column = static_cast<std::uint8_t>(s.column - 1);
  s.cell(s.row, s.column) = ScreenCell{32, 7};
  display.present(s);
  writeText(s, "w");
  newLine(s);
  // With the rows above, this is more than the screen holds, and nothing is presented inside the
  // loop. The lines have to reach the teletype through the scroll and clear hooks.
  for (int i = 1; i <= 30; ++i) printItem(s, "line " + std::to_string(i), Separator::LineEnd);
  clearScreen(s);
  printItem(s, "after the clear", Separator::LineEnd);
  writeText(s, "Again: ");
  display.present(s);
  display.end();

  std::vector<std::string> want = {welcome.substr(0, 80), welcome.substr(80, 80),
                                   welcome.substr(160), "", "Choose: bw"};
  for (int i = 1; i <= 30; ++i) want.push_back("line " + std::to_string(i));
  // The empty row the clear found the print position on takes the next
  // row, as in the transcript.
  want.push_back("after the clear");
  // lines() cuts trailing blanks, so the blank after the colon is missing here.
  want.push_back("Again:");
  // The restore sequence has to end the unfinished row, which leaves one empty line at the bottom.
  want.push_back("");
  const std::vector<std::string> got = display.lines();
  // The loop runs to the longer of the two lists, so a missing or surplus line is reported as
  // "(none)" with its index.
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
    EXPECT_EQ(i < got.size() ? got[i] : "(none)", i < want.size() ? want[i] : "(none)")
        << "line " << i;
  EXPECT_EQ(display.sent.find('\x1b'), std::string::npos);
}

TEST(LineRenderer, ControlBytesInCellsAreGlyphs) {
  LineDisplay display(80);
  Screen s;
  s.display = &display;
  // The explicit length covers seven bytes: escape, "[31m" and two more controls.
  writeText(s, std::string("\x1b[31m\x07\x0e", 7));
  display.present(s);
  // Escape shows as a left arrow, 0x07 as a bullet and 0x0E as beamed notes; the text between them
  // is printed as it stands, not obeyed.
  EXPECT_EQ(display.lines().front(), "\xe2\x86\x90[31m\xe2\x80\xa2\xe2\x99\xab");
}

TEST(LineRenderer, ARowAsWideAsTheTerminalTakesOneLine) {
  LineDisplay display(80);
  Screen s;
  s.display = &display;
  // A full row followed by a line end must not give two line breaks; an empty line between the
  // rows would put "next" at index 2.
  printItem(s, std::string(80, 'x'), Separator::LineEnd);
  printItem(s, "next", Separator::LineEnd);
  display.present(s);
  // Stops the test before lines()[1] could be read out of range.
  ASSERT_GE(display.lines().size(), 2u);
  EXPECT_EQ(display.lines()[0], std::string(80, 'x'));
  EXPECT_EQ(display.lines()[1], "next");
}

TEST(LineRenderer, RandomOutputAndEditsEndAsTheCurrentRow) {
  // The fixed seed repeats the same generator values on every run, so a failure can be traced by
  // its run number.
  std::mt19937 random(11);
  for (int run = 0; run < 50; ++run) {
    SCOPED_TRACE(run);
    LineDisplay display(80);
    Screen s;
    s.display = &display;
    clearScreen(s);
    for (int step = 0; step < 200; ++step) {
      switch (random() % 6) {
        case 0:
          printItem(s, std::string(random() % 30, static_cast<char>('a' + random() % 26)),
                    Separator::LineEnd);
          break;
        case 1:
          printItem(s, "zone", Separator::Zone);
          break;
        case 2:
          writeText(s, std::string(1, static_cast<char>(random() % 256)));
          break;
        case 3: {  // the line editor rubbing out what it typed
          // Columns count from 1, so the rubbing out stops at the left edge.
          if (s.column > 1) {
            s.column = static_cast<std::uint8_t>(s.column - 1);
            s.cell(s.row, s.column) = ScreenCell{32, 7};
          }
          break;
        }
        case 4:
          // A clear comes in about one step of 120, so that rows usually have time to fill and
          // scroll between clears.
          if (random() % 20 == 0) clearScreen(s);
          break;
        default:
          display.present(s);
      }
    }
    // The last random step may have changed the screen without a frame, so one more is needed
    // before comparing.
    display.present(s);
    const std::vector<std::string> lines = display.lines();
    std::string row;
    for (int c = 1; c <= s.width; ++c) {
      // The expected row is made from the cells with the same byte-to-glyph mapping, then cut at
      // the right as lines() cuts its text.
      std::string glyph =
          glyphText(std::string(1, static_cast<char>(s.cell(s.row, c).character)), true);
      row += glyph;
    }
    row.erase(row.find_last_not_of(' ') + 1);
    ASSERT_FALSE(lines.empty());
    // When the column stands past the width the row is full and the print position is on no cell
    // of it, so the last line is not compared.
    if (s.column <= s.width) {
      EXPECT_EQ(lines.back(), row);
    }
  }
}

}  // namespace
