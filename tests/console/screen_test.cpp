/*
 * Exercises a 25-row, 80-column text screen: printing items, ending lines, scrolling, colouring
 * and clearing, on its cells and with output redirected. Most tests set the print position by
 * hand, call one or more screen functions, then read cells and position back. Rows and columns
 * count from 1, and column 81 means a full row that has not yet been ended. A FakeDisplay attached
 * by pointer records scrolls and bells, and a StringSink collects the bytes of redirected output.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/support/fake_display.h"
#include "console/support/screen_text.h"
#include "support/string_sink.h"

namespace {

// The spelling is part of the data. Correcting a word would change the length of 189 and shift the
// characters on which rows 2 and 3 begin.
const std::string welcome =
    "Welcome to Kabet's Damage Estimator program. It emulates the damage done, by any weapon or "
    "bow, acording to the boosted strength or agility, powerfull blow and armor piercig, of a "
    "character";

// Every row gets its own text and attribute, so moved rows can be recognised.
std::string markerRow(int r) {
  std::string text = "row " + std::to_string(r);
  // Dots instead of blanks fill the row to 80, so a marker row cannot pass for a cleared one and
  // marker[c - 1] stays in range up to column 80.
  text.resize(80, '.');
  return text;
}

// Writes the cells directly, row 25 included, so the print position and the current attribute stay
// as they were. The attribute equals the row number, which lets a test see that attributes move
// along with characters.
void fillRows(Screen& screen) {
  for (int r = 1; r <= 25; ++r) {
    const std::string marker = markerRow(r);
    for (int c = 1; c <= 80; ++c) {
      screen.cell(r, c) =
          ScreenCell{static_cast<std::uint8_t>(marker[c - 1]), static_cast<std::uint8_t>(r)};
    }
  }
}

TEST(PrintItem, WelcomeTextBreaksAfterThe80thAnd160thCharacter) {
  ASSERT_EQ(welcome.size(), 189u);
  Screen screen = clearedScreen();
  printItem(screen, welcome, Separator::LineEnd);
  EXPECT_EQ(rowText(screen, 1), welcome.substr(0, 80));
  EXPECT_EQ(rowText(screen, 2), welcome.substr(80, 80));
  // The 81st character is the blank between two words. It is kept at the start of row 2 because
  // the break goes by count alone, not by words.
  EXPECT_EQ(rowText(screen, 2)[0], ' ');
  EXPECT_EQ(rowText(screen, 3), fullRow(welcome.substr(160)));
  EXPECT_EQ(screen.row, 4);
  EXPECT_EQ(screen.column, 1);
}

// The room left in a row is R = 81 - column, so column 72 gives R = 9. An item longer than R
// starts on the next row, unless it already stands at column 1, where moving would gain nothing.
// An item of 100 at column 1 of row 5 puts 80 characters there and 20 on row 6, ending at column
// 21.
TEST(PrintItem, FitRule) {
  struct Case {
    const char* why;
    int column;  // print position before the item (row 5)
    int length;  // of an item of 'x's
    Separator separator;
    int firstRow, firstColumn;  // where the item's first character lands
    int endRow, endColumn;      // the print position afterwards
  };
  const Case cases[] = {
      {"R = 9, item of 10 moves to the next row", 72, 10, Separator::Join, 6, 1, 6, 11},
      {"R = 9, item of 9 still fits", 72, 9, Separator::Join, 5, 72, 5, 81},
      {"full row (R = 0): any item starts a new row", 81, 1, Separator::Join, 6, 1, 6, 2},
      {"full row: an empty item with LineEnd leaves no empty row", 81, 0, Separator::LineEnd, 5, 81,
       6, 1},
      {"an item longer than a row at column 1 is not moved", 1, 100, Separator::Join, 5, 1, 6, 21},
      {"an 80-character item at column 1 takes exactly one row", 1, 80, Separator::LineEnd, 5, 1, 6,
       1},
      {"an empty item at column 1 gives one empty row", 1, 0, Separator::LineEnd, 5, 1, 6, 1},
      {"a long item at column 2 moves first", 2, 90, Separator::Join, 6, 1, 7, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Screen screen = clearedScreen();
    screen.row = 5;
    screen.column = static_cast<std::uint8_t>(c.column);
    printItem(screen, std::string(static_cast<std::size_t>(c.length), 'x'), c.separator);
    // An empty item has no first character to look for, so its cases rest on the end position and
    // on the blank to the left.
    if (c.length > 0) {
      EXPECT_EQ(screen.cell(c.firstRow, c.firstColumn).character, 'x');
    }
    // The column was set by hand on a cleared screen, so everything left of it is still blank. An
    // 'x' there would mean the item began too early.
    if (c.firstColumn > 1) {
      EXPECT_EQ(screen.cell(c.firstRow, c.firstColumn - 1).character, ' ');
    }
    EXPECT_EQ(screen.row, c.endRow);
    EXPECT_EQ(screen.column, c.endColumn);
  }
}

// Zones start at columns 1, 15, 29, 43 and 57. The separator pads to the next start beyond the
// print position, even when that position is itself a start: 14 characters end at 15 and go on to
// 29. From column 57 onwards there is no further zone, so the line ends instead.
TEST(PrintItem, ZoneSeparator) {
  struct Case {
    const char* why;
    int length;  // item of 'x's printed at column 1 of row 3
    int nextRow, nextColumn;
  };
  const Case cases[] = {
      {"short item: second zone", 1, 3, 15},
      {"13 characters: second zone", 13, 3, 15},
      {"14 characters end at column 15: 14 blanks to the third zone", 14, 3, 29},
      {"ends at 56: one blank to the fifth zone", 55, 3, 57},
      {"ends at exactly 57: the fifth zone is not used", 56, 4, 1},
      {"ends at 70", 69, 4, 1},
      {"full row", 80, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Screen screen = clearedScreen();
    screen.row = 3;
    printItem(screen, std::string(static_cast<std::size_t>(c.length), 'x'), Separator::Zone);
    EXPECT_EQ(screen.row, c.nextRow);
    EXPECT_EQ(screen.column, c.nextColumn);
    // The zone blanks are written, not skipped.
    for (int col = c.length + 1; c.nextRow == 3 && col < c.nextColumn; ++col) {
      EXPECT_EQ(screen.cell(3, col), (ScreenCell{' ', 7}));
    }
  }
}

TEST(PrintItem, FourteenCharacterNumberLeavesTheSecondZoneEmpty) {
  Screen screen = clearedScreen();
  screen.cell(1, 20).character = '#';  // the zone blanks must overwrite it
  // The number takes 13 characters with its sign position, and its trailing blank makes 14, so
  // printing ends at column 15. The 16 blanks expected below are that trailing blank, the 14 zone
  // blanks and the sign position of the second number.
  printItem(screen, Single{12345678.0f}, Separator::Zone);
  printItem(screen, Single{1.0f}, Separator::Zone);
  // The first item and its blank fill columns 1-14, the zone blanks 15-28,
  // and the second number's sign position is column 29.
  EXPECT_EQ(rowTrimmed(screen, 1), " 1.234568E+07" + std::string(16, ' ') + "1");
}

// Each number takes 9 characters, for example " 12345.5 ", and is padded to 14. The fifth starts
// at column 57 and ends at 66, past the last zone start, so its separator ends the row and no
// explicit line end is needed between rows.
TEST(PrintItem, FiftyNumbersFiveToARow) {
  Screen screen = clearedScreen();
  for (int i = 0; i < 50; ++i)
    printItem(screen, Single{12345.5f + static_cast<float>(i)}, Separator::Zone);
  printItem(screen, "", Separator::LineEnd);
  for (int r = 1; r <= 10; ++r) {
    SCOPED_TRACE(r);
    const std::string row = rowText(screen, r);
    for (int zone = 0; zone < 5; ++zone) {
      const int i = (r - 1) * 5 + zone;
      EXPECT_EQ(row.substr(static_cast<std::size_t>(zone) * 14, 9),
                " " + std::to_string(12345 + i) + ".5 ");
    }
  }
  // The fiftieth Zone ended row 10; the empty item adds row 11 only.
  EXPECT_EQ(rowTrimmed(screen, 11), "");
  EXPECT_EQ(screen.row, 12);
  EXPECT_EQ(screen.column, 1);
}

// A number that is not negative has a blank where the minus would stand, and each number is
// followed by a blank. That gives two blanks before 123, one from the text and one from the sign
// position, while -32768 starts at column 1.
TEST(PrintItem, NumbersCarrySignPositionAndTrailingBlank) {
  Screen screen = clearedScreen();
  printItem(screen, "Your average damage will be: ", Separator::Join);
  printItem(screen, Integer16{123}, Separator::LineEnd);
  printItem(screen, Integer16{-32768}, Separator::Join);
  printItem(screen, Single{37.0f}, Separator::Join);
  printItem(screen, "|", Separator::LineEnd);
  EXPECT_EQ(rowText(screen, 1), fullRow("Your average damage will be:  123 "));
  EXPECT_EQ(rowText(screen, 2), fullRow("-32768  37 |"));
}

// Join after 80 characters leaves the position at column 81 of row 1 without ending the row. The
// number then finds no room and moves to row 2, and its own LineEnd leads to row 3.
TEST(PrintItem, NumberAfterAFullRowStartsTheNextRow) {
  Screen screen = clearedScreen();
  printItem(screen, std::string(80, 'a'), Separator::Join);
  printItem(screen, Integer16{5}, Separator::LineEnd);
  EXPECT_EQ(rowTrimmed(screen, 2), " 5");
  EXPECT_EQ(screen.row, 3);
}

TEST(NewLine, ScrollsRows1To24AndLeavesRow25) {
  FakeDisplay display;
  Screen screen;
  screen.display = &display;
  fillRows(screen);
  // Colour 23 gives attribute 135, which the row uncovered by the scroll must take. The rows that
  // move keep the attributes fillRows gave them.
  setForeground(screen, 23, ErrorSite::cannotFail);
  screen.row = 24;
  screen.column = 30;
  const std::string row25 = rowText(screen, 25);
  newLine(screen);

  for (int r = 1; r <= 23; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rowText(screen, r), markerRow(r + 1));
    EXPECT_EQ(screen.cell(r, 80).attribute, r + 1);
  }
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(screen.cell(24, c), (ScreenCell{' ', 135}));
  EXPECT_EQ(rowText(screen, 25), row25);
  EXPECT_EQ(screen.cell(25, 1).attribute, 25);
  EXPECT_EQ(screen.row, 24);
  EXPECT_EQ(screen.column, 1);
  // The display saw the screen before it scrolled.
  ASSERT_EQ(display.scrolls.size(), 1u);
  EXPECT_EQ(display.scrolls[0].top, 1);
  EXPECT_EQ(display.scrolls[0].bottom, 24);
  // The old first row is seen here only if the display is told before the cells move. By the time
  // newLine returns, that text is gone from the screen.
  EXPECT_EQ(display.scrolls[0].topRowBefore, markerRow(1));
}

// Filling column 80 of row 24 leaves the position at column 81, and the scroll waits for the next
// character. If it came at once, a text ending exactly in the corner would lose the top row too
// early. Here "ab" moves up to row 23 only when "c" arrives.
TEST(WriteText, BottomRightCellDoesNotScrollUntilTheNextCharacter) {
  FakeDisplay display;
  Screen screen = clearedScreen();
  screen.display = &display;
  screen.row = 24;
  screen.column = 79;
  writeText(screen, "ab");
  EXPECT_TRUE(display.scrolls.empty());
  EXPECT_EQ(screen.row, 24);
  EXPECT_EQ(screen.column, 81);
  writeText(screen, "c");
  EXPECT_EQ(display.scrolls.size(), 1u);
  EXPECT_EQ(rowTrimmed(screen, 23), std::string(78, ' ') + "ab");
  EXPECT_EQ(rowTrimmed(screen, 24), "c");
  EXPECT_EQ(screen.column, 2);
}

TEST(ClearScreen, KeyLabelRow) {
  const std::string labels =
      "1       2       3       4       5       6       7       8       9       10      ";
  Screen screen;
  fillRows(screen);
  screen.keyLabelsOn = true;
  screen.row = 9;
  screen.column = 9;
  clearScreen(screen);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(rowText(screen, r), fullRow("")) << r;
  EXPECT_EQ(rowText(screen, 25), labels);
  // Each label takes 8 columns, so the tenth starts at column 73 and its '0' stands at 74. The ten
  // together fill the 80 columns exactly.
  EXPECT_EQ(screen.cell(25, 74), (ScreenCell{'0', 7}));
  EXPECT_EQ(screen.row, 1);
  EXPECT_EQ(screen.column, 1);

  // Switched off, the row becomes blanks; the print position stays.
  screen.keyLabelsOn = false;
  screen.row = 7;
  screen.column = 3;
  setForeground(screen, 2, ErrorSite::cannotFail);
  drawKeyLabelRow(screen);
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(screen.cell(25, c), (ScreenCell{' ', 2}));
  EXPECT_EQ(screen.row, 7);
  EXPECT_EQ(screen.column, 3);
}

// The low four bits of the foreground are kept, 16 and above adds 128, and the background adds 16
// for each step: 23 on background 9 gives 7 + 128 + 16 = 151. Only the attribute is reduced this
// way; the stored foreground and background keep the values they were given.
TEST(SetForeground, AttributeFromColours) {
  struct Case {
    int foreground, background, attribute;
  };
  const Case cases[] = {
      {7, 0, 7},    {23, 0, 135}, {0, 0, 0},  {15, 0, 15},
      {16, 0, 128}, {31, 0, 143}, {7, 1, 23}, {23, 9, 151},  // background 9 counts as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foreground);
    Screen screen;
    screen.background = static_cast<std::uint8_t>(c.background);
    setForeground(screen, static_cast<Integer16>(c.foreground), ErrorSite::cannotFail);
    EXPECT_EQ(screen.foreground, c.foreground);
    EXPECT_EQ(screen.attribute, c.attribute);
    EXPECT_EQ(screen.background, c.background);
  }
}

TEST(SetForeground, OutsideTheRangeIsIllegalFunctionCall) {
  constexpr ErrorSite where = ErrorSite::hitDamage;
  // The values just outside the accepted range 0 to 31, and the two ends of the 16-bit range.
  for (int n : {-1, 32, -32768, 32767}) {
    SCOPED_TRACE(n);
    Screen screen;
    // A valid colour is set first, so the checks after the catch can show that a refused call
    // leaves both foreground and attribute unchanged.
    setForeground(screen, 12, ErrorSite::cannotFail);
    try {
      setForeground(screen, static_cast<Integer16>(n), where);
      ADD_FAILURE() << "no error";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, EndReason::runTimeError);
      EXPECT_EQ(end.number, ErrorNumber::illegalFunctionCall);
      EXPECT_EQ(end.location, errorLocation(where));
    }
    EXPECT_EQ(screen.foreground, 12);
    EXPECT_EQ(screen.attribute, 12);
  }
}

TEST(SetForeground, OnlyLaterOutputTakesTheNewAttribute) {
  Screen screen = clearedScreen();
  printItem(screen, "a", Separator::Join);
  setForeground(screen, 23, ErrorSite::cannotFail);
  printItem(screen, "b", Separator::LineEnd);
  setForeground(screen, 7, ErrorSite::cannotFail);
  printItem(screen, "c", Separator::Join);
  EXPECT_EQ(screen.cell(1, 1), (ScreenCell{'a', 7}));
  EXPECT_EQ(screen.cell(1, 2), (ScreenCell{'b', 135}));
  EXPECT_EQ(screen.cell(2, 1), (ScreenCell{'c', 7}));

  setForeground(screen, 23, ErrorSite::cannotFail);
  // Clearing paints with the attribute in force, so the whole screen becomes 135, row 25 too,
  // although the text printed before it had mixed attributes.
  clearScreen(screen);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(screen.cell(r, c), (ScreenCell{' ', 135}));
  }
}

// A cleared screen whose output goes to its own sink. The screen points at the sink and display
// beside it, so the object must stay where it was built: a copy's screen would still write to the
// original's sink. Both are declared before the screen and therefore outlive it.
struct RedirectedScreen {
  StringSink sink;
  FakeDisplay display;
  Screen screen;
  RedirectedScreen() {
    clearScreen(screen);
    screen.outputRedirected = true;
    screen.stream = &sink;
    screen.display = &display;
  }
};

TEST(RedirectedOutput, TextGoesToTheStreamUnwrapped) {
  RedirectedScreen out;
  // Taken after the setup and before any output, so comparing the cells shows that redirected text
  // leaves the grid alone.
  const Screen before = out.screen;
  printItem(out.screen, welcome, Separator::LineEnd);
  printItem(out.screen, "Special thanx to Verisse", Separator::LineEnd);
  printItem(out.screen, "", Separator::LineEnd);
  EXPECT_EQ(out.sink.bytes(), welcome + "\r\nSpecial thanx to Verisse\r\n\r\n");
  EXPECT_EQ(out.screen.cells, before.cells);
  EXPECT_EQ(out.screen.row, 1);
  EXPECT_EQ(out.screen.column, 1);
  EXPECT_EQ(out.screen.streamColumn, 1);
}

// Fit and zones work as on the screen, but count from streamColumn, which may run past 81 because
// long items are not broken. After 71 characters it is 72 and R = 9. After 100 there is no room,
// so an item with characters starts a new line while an empty one does not.
TEST(RedirectedOutput, StreamColumnTakesThePlaceOfColumn) {
  struct Case {
    const char* why;
    std::string before;  // written first with Join
    std::string item;
    Separator separator;
    std::string expected;
  };
  const Case cases[] = {
      {"fit rule: R = 9, 10 characters move", std::string(71, 'a'), "0123456789", Separator::Join,
       std::string(71, 'a') + "\r\n0123456789"},
      {"fit rule: 9 characters stay", std::string(71, 'a'), "012345678", Separator::Join,
       std::string(71, 'a') + "012345678"},
      {"past the width every item moves", std::string(100, 'a'), "x", Separator::Join,
       std::string(100, 'a') + "\r\nx"},
      {"past the width an empty item stays", std::string(100, 'a'), "", Separator::LineEnd,
       std::string(100, 'a') + "\r\n"},
      {"zone blanks", "", "abc", Separator::Zone, "abc" + std::string(11, ' ')},
      {"zone at 57 ends the line", std::string(50, 'a'), "bcdef!", Separator::Zone,
       std::string(50, 'a') + "bcdef!\r\n"},
      {"zone after a long line ends it", std::string(300, 'a'), "", Separator::Zone,
       std::string(300, 'a') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RedirectedScreen out;
    printItem(out.screen, c.before, Separator::Join);
    printItem(out.screen, c.item, c.separator);
    EXPECT_EQ(out.sink.bytes(), c.expected);
  }
}

TEST(RedirectedOutput, FiftyNumbersFiveToALine) {
  RedirectedScreen out;
  for (int i = 0; i < 50; ++i)
    printItem(out.screen, Integer16{static_cast<Integer16>(i)}, Separator::Zone);
  printItem(out.screen, "", Separator::LineEnd);
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    std::string item = " " + std::to_string(i) + " ";
    // Every fifth number stands at column 57 or beyond, so its Zone writes a line end directly
    // after the trailing blank, without padding.
    if (i % 5 == 4) {
      expected += item + "\r\n";
    } else {
      item.resize(14, ' ');
      expected += item;
    }
  }
  expected += "\r\n";
  EXPECT_EQ(out.sink.bytes(), expected);
}

// Colour and clearing still act on the cells, and the bell still reaches the display. streamColumn
// has to stay at 4, because the stream's line goes on after "abc" whatever happens to the screen.
TEST(RedirectedOutput, ClearAndColourWriteNothing) {
  RedirectedScreen out;
  printItem(out.screen, "abc", Separator::Join);
  setForeground(out.screen, 23, ErrorSite::cannotFail);
  clearScreen(out.screen);
  ringBell(out.screen);
  EXPECT_EQ(out.sink.bytes(), "abc");
  EXPECT_EQ(out.screen.streamColumn, 4);
  EXPECT_EQ(out.screen.cell(3, 3), (ScreenCell{' ', 135}));
  EXPECT_EQ(out.display.bells, 1);
}

TEST(Teletype, LineEndsLeaveThePrintWindow) {
  FakeDisplay display;
  Screen screen;
  screen.display = &display;
  fillRows(screen);
  screen.row = 24;
  screen.column = 5;
  // From row 24 this goes down to row 25 without scrolling, where newLine would have scrolled rows
  // 1 to 24.
  teletypeNewLine(screen);
  EXPECT_EQ(screen.row, 25);
  EXPECT_EQ(screen.column, 1);
  EXPECT_TRUE(display.scrolls.empty());
  teletypeWrite(screen, "Overflow");
  // The two dots are left from the marker row: the write replaces just the 8 cells it needs and
  // does not clear the rest.
  EXPECT_EQ(rowText(screen, 25).substr(0, 10), "Overflow..");

  // Already on the last row, so now all 25 rows scroll, and the text just written moves up to row
  // 24.
  teletypeNewLine(screen);
  ASSERT_EQ(display.scrolls.size(), 1u);
  EXPECT_EQ(display.scrolls[0].top, 1);
  EXPECT_EQ(display.scrolls[0].bottom, 25);
  EXPECT_EQ(rowText(screen, 1), markerRow(2));
  EXPECT_EQ(rowText(screen, 24).substr(0, 10), "Overflow..");
  EXPECT_EQ(rowText(screen, 25), fullRow(""));
  EXPECT_EQ(screen.row, 25);
}

// Text is broken character by character, without the fit rule. At column 79 there is room for two,
// so "*B" stays and "reak*" goes on below; printItem would have moved all seven characters.
TEST(Teletype, WrapsAtTheRightEdge) {
  Screen screen = clearedScreen();
  screen.row = 3;
  screen.column = 79;
  teletypeWrite(screen, "*Break*");
  EXPECT_EQ(rowText(screen, 3).substr(78), "*B");
  EXPECT_EQ(rowTrimmed(screen, 4), "reak*");
  EXPECT_EQ(screen.column, 6);
}

TEST(Teletype, RedirectedGoesToTheStream) {
  RedirectedScreen out;
  teletypeNewLine(out.screen);
  teletypeWrite(out.screen, "*Break*");
  EXPECT_EQ(out.sink.bytes(), "\r\n*Break*");
  EXPECT_EQ(out.screen.cell(2, 1).character, ' ');
}

}  // namespace
