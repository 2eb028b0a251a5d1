/*
 * Runs line reading and the questions built on it without a real terminal, by feeding a list of
 * keys and then comparing what is left behind. A Question wires a fake display, a byte sink and a
 * fake key source to one Console. A test writes a prompt, calls readLine, askText or askSingle,
 * and checks the returned value, the screen cells, the print position and the cursor recorded at
 * each present. Redirection has to be switched on before the call under test. Breaks and end of
 * input leave the call as a ProgramEnd exception, which the tests catch and inspect.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/line_editor.h"
#include "console/support/fake_display.h"
#include "console/support/fake_key_source.h"
#include "console/support/screen_text.h"
#include "support/string_sink.h"

namespace {

// The question a test asks; only the end-of-input test reads its address.
constexpr ErrorSite anyQuestion = ErrorSite::modePrompt;

// The control keys are given by character code. A Ctrl letter has the letter's place in the
// alphabet, so Ctrl-C is 3 and Ctrl-T is 20.
const Key enter = Key::of(13);
const Key esc = Key::of(27);
const Key ctrlC = Key::of(3);
const Key ctrlT = Key::of(20);
const Key backspace = Key::of(8);
const Key left = Key::named(KeyName::left);
const Key home = Key::named(KeyName::home);
const Key end = Key::named(KeyName::end);
const Key ins = Key::named(KeyName::insert);
// Pressing this key adds nothing to the line and rings the bell, which BellsGoToTheDisplay counts.
const Key up = Key::named(KeyName::beeping);

using Cursor = FakeDisplay::Cursor;

// A console right after the program's first clearScreen, with keys from a
// list and, when asked for, redirected streams.
struct Question {
  // The console holds raw pointers to display, sink and keys, and the screen member refers into
  // console. A copied Question would still point into the one it was copied from, so each test
  // builds its own in place.
  FakeDisplay display;
  StringSink sink;
  FakeKeySource keys;
  Console console;
  Screen& screen = console.screen;

  explicit Question(std::vector<Key> typedKeys,
                    FakeKeySource::Typing typing = FakeKeySource::Typing::slowly)
      : keys(std::move(typedKeys), typing) {
    // Clearing comes before the fake display is attached, so nothing the clearing does can enter
    // the display's records. The counts of cursors and scrolls in the tests start from zero.
    clearScreen(screen);
    screen.display = &display;
    console.keys = &keys;
  }

  // The flag and the stream are set together. The fake display stays attached, so a test can still
  // count presents and bells while the bytes go to the sink.
  void redirectOutput() {
    screen.outputRedirected = true;
    screen.stream = &sink;
  }
  void redirectInput() { console.inputRedirected = true; }

  // The print position, as a cursor that is hidden.
  Cursor position() const {
    // The cursor flags are part of the value, so comparing with hiddenAt also proves that the call
    // hid the cursor and left insert shape off.
    return Cursor{screen.row, screen.column, screen.cursorVisible, screen.insertCursor};
  }
};

// Rows and columns count from 1, as the screen's own do.
constexpr Cursor hiddenAt(int row, int column) { return Cursor{row, column, false, false}; }
constexpr Cursor shownAt(int row, int column, bool insert = false) {
  return Cursor{row, column, true, insert};
}

TEST(AskSingle, AnswerStaysAfterThePrompt) {
  Question q(typed("10") + enter);
  EXPECT_EQ(askSingle(q.console, "Input your boosted Strength: ", anyQuestion), 10.0f);
  EXPECT_EQ(rowText(q.screen, 1), fullRow("Input your boosted Strength: 10"));
  // Accepting the answer ends its row, so the print position is the start of row 2 and no longer
  // behind the "10".
  EXPECT_EQ(q.position(), hiddenAt(2, 1));
  // Before each key the screen was shown with the cursor in the edit line.
  const std::vector<Cursor> expected = {shownAt(1, 30), shownAt(1, 31), shownAt(1, 32)};
  EXPECT_EQ(q.display.cursors, expected);
}

// The prompt takes columns 1 to 70, so the line starts at column 71 and its first ten characters
// end at column 80. The other ten go to row 2.
TEST(ReadLine, WrapsAtColumn80AndTheCursorCrossesRows) {
  Question q(typed("abcdefghijklmnopqrst") + home + end + left + Key::of(8) + enter);
  writeText(q.screen, std::string(70, '>'));
  EXPECT_EQ(readLine(q.console, anyQuestion), "abcdefghijklmnopqrt");
  EXPECT_EQ(rowText(q.screen, 1), std::string(70, '>') + "abcdefghij");
  EXPECT_EQ(rowText(q.screen, 2), fullRow("klmnopqrt"));
  // One cursor is recorded before each key: 20 letters, Home, End, Left, Backspace and Enter make
  // 25. So cursors[n] is the state after n keys.
  ASSERT_EQ(q.display.cursors.size(), 25u);
  EXPECT_EQ(q.display.cursors[10], shownAt(2, 1));   // "j" filled column 80
  EXPECT_EQ(q.display.cursors[11], shownAt(2, 2));   // after "k"
  EXPECT_EQ(q.display.cursors[20], shownAt(2, 11));  // after all 20
  EXPECT_EQ(q.display.cursors[21], shownAt(1, 71));  // Home
  EXPECT_EQ(q.display.cursors[22], shownAt(2, 11));  // End
  EXPECT_EQ(q.display.cursors[23], shownAt(2, 10));  // Left
  EXPECT_EQ(q.display.cursors[24], shownAt(2, 9));   // Backspace took "s", "t" moved left
  // readLine leaves the print position at the edit cursor, on the "t", and does not start a new
  // row. Moving on is done by the asking functions.
  EXPECT_EQ(q.position(), hiddenAt(2, 9));
}

TEST(ReadLine, CursorAtARowEndStandsAtTheNextRow) {
  // 60 + 20 fill the row exactly: the cursor after the line is on row 2.
  Question q(typed(std::string(20, 'x')) + enter);
  writeText(q.screen, std::string(60, '>'));
  readLine(q.console, anyQuestion);
  // Offset 80 from the row's start is shown as row 2, column 1, never as column 81, even though
  // nothing has been written on row 2.
  EXPECT_EQ(q.display.cursors.back(), shownAt(2, 1));
  EXPECT_EQ(q.position(), hiddenAt(2, 1));
  EXPECT_EQ(rowText(q.screen, 2), fullRow(""));
}

TEST(ReadLine, PromptFillingItsRowStartsTheLineOnTheNext) {
  Question q(typed("ab") + enter);
  writeText(q.screen, std::string(80, '>'));
  // writeText leaves the column one past the edge after a full row and does not wrap at once. This
  // precondition matters, because readLine must turn that 81 into row 2, column 1 before it shows
  // a cursor.
  ASSERT_EQ(q.screen.column, 81);
  readLine(q.console, anyQuestion);
  EXPECT_EQ(rowText(q.screen, 1), std::string(80, '>'));
  EXPECT_EQ(rowText(q.screen, 2), fullRow("ab"));
  EXPECT_EQ(q.display.cursors.front(), shownAt(2, 1));
}

TEST(ReadLine, ScrollsTheWindowAtRow24AndKeepsRow25) {
  Question q(typed("abcdefghijklmnopqrst") + home + esc + enter);
  q.screen.keyLabelsOn = true;
  drawKeyLabelRow(q.screen);
  const std::string labels = rowText(q.screen, 25);
  // Marks on rows 1 and 2 make the scroll visible: after exactly one scroll the "2" stands on row
  // 1 and the "1" is gone.
  q.screen.cell(1, 1).character = '1';
  q.screen.cell(2, 1).character = '2';
  // Starting on row 24, the last row of the scrolling window, the 70 prompt characters still fit.
  // The tenth typed letter fills column 80 and forces the scroll.
  q.screen.row = 24;
  writeText(q.screen, std::string(70, '>'));
  readLine(q.console, anyQuestion);

  // The scroll covers rows 1 to 24 only, which is why the key labels on row 25 come through
  // unchanged.
  ASSERT_EQ(q.display.scrolls.size(), 1u);
  EXPECT_EQ(q.display.scrolls[0].top, 1);
  EXPECT_EQ(q.display.scrolls[0].bottom, 24);
  EXPECT_EQ(q.screen.cell(1, 1).character, '2');
  // After Esc only the prompt remains, on the row it was scrolled to.
  EXPECT_EQ(rowText(q.screen, 23), fullRow(std::string(70, '>')));
  EXPECT_EQ(rowText(q.screen, 24), fullRow(""));
  EXPECT_EQ(rowText(q.screen, 25), labels);
  EXPECT_EQ(q.display.cursors[10], shownAt(24, 1));   // the cursor passing column 80 scrolled
  EXPECT_EQ(q.display.cursors[21], shownAt(23, 71));  // Home
  // The scroll moved the prompt from row 24 to row 23, so the emptied line now begins at row 23,
  // column 71. Esc has to use the moved start, not the one readLine was called with.
  EXPECT_EQ(q.position(), hiddenAt(23, 71));
}

TEST(ReadLine, EscErasesTheLineOnTheScreen) {
  Question q(typed("Choose") + esc + enter);
  writeText(q.screen, "Prompt: ");
  EXPECT_EQ(readLine(q.console, anyQuestion), "");
  EXPECT_EQ(rowText(q.screen, 1), fullRow("Prompt: "));
  // The prompt is eight characters long, so column 9 is the start of the now empty line.
  EXPECT_EQ(q.position(), hiddenAt(1, 9));
}

TEST(ReadLine, ChangesRedrawFromTheChangedCharacterOn) {
  struct Case {
    const char* why;
    std::vector<Key> keys;
    std::string row;
  };
  const Case cases[] = {
      {"insert moves the rest right", typed("abc") + home + ins + typed("xy") + enter, "> xyabc"},
      {"delete closes the gap and blanks the freed cell",
       typed("abcd") + home + Key::named(KeyName::del) + enter, "> bcd"},
      {"every byte is stored as its glyph", typed("\x01\x7F\xE9") + enter, "> \x01\x7F\xE9"},
      {"typed ahead in one group", typed("hello") + left + left + typed("LP") + enter, "> helLP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case runs with keys arriving one at a time and with all of them waiting. Waiting
    // characters may be handled as a group, and the row must come out the same either way.
    for (auto typing : {FakeKeySource::Typing::slowly, FakeKeySource::Typing::ahead}) {
      Question q(c.keys, typing);
      writeText(q.screen, "> ");
      readLine(q.console, anyQuestion);
      // Nine columns are compared, wider than any expected row here, so a character left behind
      // after a delete would show up in place of a blank.
      EXPECT_EQ(rowText(q.screen, 1).substr(0, 9), fullRow(c.row, 9));
    }
  }
}

TEST(ReadLine, CursorShapeFollowsInsertMode) {
  Question q(typed("a") + ins + typed("b") + home + enter);
  readLine(q.console, anyQuestion);
  // The Insert key changes the shape without moving the cursor. Home moves to column 1 and also
  // ends insert mode, so the last entry has the normal shape again.
  const std::vector<Cursor> expected = {shownAt(1, 1), shownAt(1, 2), shownAt(1, 2, true),
                                        shownAt(1, 3, true), shownAt(1, 1)};
  EXPECT_EQ(q.display.cursors, expected);
  EXPECT_FALSE(q.screen.cursorVisible);
}

TEST(ReadLine, OutputIsShownOnlyBeforeWaiting) {
  Question ahead(typed("ab") + enter, FakeKeySource::Typing::ahead);
  ahead.redirectOutput();
  readLine(ahead.console, anyQuestion);
  // With the next key already waiting there is no reason to show anything, so the whole line goes
  // by without a present or a flush.
  EXPECT_EQ(ahead.display.presents, 0);
  EXPECT_EQ(ahead.sink.flushes(), 0);

  Question slow(typed("ab") + enter);
  slow.redirectOutput();
  readLine(slow.console, anyQuestion);
  // Three keys, "a", "b" and Enter, mean three waits, and each is preceded by one present and one
  // flush.
  EXPECT_EQ(slow.display.presents, 3);
  EXPECT_EQ(slow.sink.flushes(), 3);
}

TEST(ReadLine, CtrlTFlipsTheKeyLabelRow) {
  Question q(typed("ab") + left + ins + ctrlT + typed("c") + enter);
  // Ctrl-T must not disturb the edit. The "c" still goes in before the "b", so insert mode and
  // cursor survived; in overwrite mode the result would have been "ac".
  EXPECT_EQ(readLine(q.console, anyQuestion), "acb");
  EXPECT_TRUE(q.screen.keyLabelsOn);
  EXPECT_EQ(rowTrimmed(q.screen, 25).substr(0, 9), "1       2");
  EXPECT_EQ(q.position(), hiddenAt(1, 3));

  // The second Ctrl-T has to blank row 25 again as well as clear the flag.
  Question off(typed("x") + ctrlT + ctrlT + enter);
  readLine(off.console, anyQuestion);
  EXPECT_FALSE(off.screen.keyLabelsOn);
  EXPECT_EQ(rowText(off.screen, 25), fullRow(""));
}

TEST(ReadLine, BellsGoToTheDisplay) {
  Question q(typed("a") + up + typed(std::string(255, 'b')) + enter);
  q.redirectOutput();
  // The line holds 255 characters. "a" and 254 of the "b"s fill it, and the last "b" is refused
  // with a bell. With the beeping key before it, that makes two.
  EXPECT_EQ(readLine(q.console, anyQuestion), "a" + std::string(254, 'b'));
  EXPECT_EQ(q.display.bells, 2);
  EXPECT_EQ(q.sink.bytes().find('\a'), std::string::npos);
}

TEST(AskText, AcceptLeavesThePrintPositionAtTheCursor) {
  // 75 + 10 characters: the answer runs onto row 2; Enter is pressed with the
  // cursor on row 1, so later output writes over the rest of the answer.
  Question q(typed("abcdefghij") + home + enter);
  // The whole line is returned although the cursor stood at its start when Enter was pressed.
  EXPECT_EQ(askText(q.console, std::string(75, '>'), anyQuestion), "abcdefghij");
  EXPECT_EQ(q.position(), hiddenAt(2, 1));
  printItem(q.screen, "X", Separator::Join);
  EXPECT_EQ(rowText(q.screen, 1), std::string(75, '>') + "abcde");
  EXPECT_EQ(rowText(q.screen, 2), fullRow("Xghij"));
}

TEST(AskText, RedoLayout) {
  const std::string prompt = "Choose <<w>>eapon or <<b>>ow mode: ";
  Question q(typed("w,x") + enter + typed("  w  ") + enter);
  // A comma makes the answer to a single question invalid, so "w,x" is asked again. Blanks around
  // the second answer are dropped from the result but stay on the screen.
  EXPECT_EQ(askText(q.console, prompt, anyQuestion), "w");
  EXPECT_EQ(rowText(q.screen, 1), fullRow(prompt + "w,x"));
  EXPECT_EQ(rowText(q.screen, 2), fullRow(""));
  EXPECT_EQ(rowText(q.screen, 3), fullRow("Redo from start"));
  EXPECT_EQ(rowText(q.screen, 4), fullRow(prompt + "  w  "));
  EXPECT_EQ(q.position(), hiddenAt(5, 1));
}

TEST(AskSingle, RedoAndOverflowLayouts) {
  const std::string prompt = "Input the enemy's AC: ";
  Question q(typed("abc") + enter + typed("1e39") + enter + typed("-2.5") + enter);
  EXPECT_EQ(askSingle(q.console, prompt, anyQuestion), -2.5f);
  // Text that is no number gives only the redo message. 1e39 is a number but exceeds the largest
  // Single, about 3.4E+38, so "Overflow" comes before the redo message.
  const std::vector<std::string> rows = {
      prompt + "abc",  "", "Redo from start", prompt + "1e39", "", "Overflow", "Redo from start",
      prompt + "-2.5",
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r + 1);
    EXPECT_EQ(rowText(q.screen, static_cast<int>(r + 1)), fullRow(rows[r]));
  }
  EXPECT_EQ(q.position(), hiddenAt(9, 1));
}

TEST(Transcript, BothStreamsRedirected) {
  Question q(typed("w,y") + backspace + typed("x") + enter + typed("b") + enter + typed("1e39") +
                 enter + typed("7") + enter,
             FakeKeySource::Typing::ahead);
  q.redirectOutput();
  q.redirectInput();
  // A copy taken before any question, to prove that no cell changes when neither stream is the
  // console.
  const Screen before = q.screen;
  EXPECT_EQ(askText(q.console, "Mode: ", anyQuestion), "b");
  EXPECT_EQ(askSingle(q.console, "N: ", anyQuestion), 7.0f);
  // The sink gets each line as it was accepted: the "y" removed by Backspace does not appear, only
  // the final "w,x".
  EXPECT_EQ(q.sink.bytes(),
            "Mode: w,x\r\n\r\nRedo from start\r\nMode: b\r\n"
            "N: 1e39\r\n\r\nOverflow\r\nRedo from start\r\nN: 7\r\n");
  // The editing is shown nowhere.
  EXPECT_EQ(q.screen.cells, before.cells);
  EXPECT_EQ(q.position(), hiddenAt(1, 1));
}

TEST(Transcript, OutputRedirectedWithKeysFromTheConsole) {
  Question q(typed("1e39") + enter + typed("12") + left + enter);
  q.redirectOutput();
  EXPECT_EQ(askSingle(q.console, "N: ", anyQuestion), 12.0f);
  // The sink gets all of "12" although the cursor was on the "2" at Enter. Prompts and messages go
  // to the sink alone.
  EXPECT_EQ(q.sink.bytes(), "N: 1e39\r\n\r\nOverflow\r\nRedo from start\r\nN: 12\r\n");
  // The cells get the edited lines only, each followed by its own line end.
  EXPECT_EQ(rowText(q.screen, 1), fullRow("1e39"));
  EXPECT_EQ(rowText(q.screen, 2), fullRow("12"));
  EXPECT_EQ(q.position(), hiddenAt(3, 1));
}

TEST(Break, EndsTheProgramWithTheCursorAfterTheText) {
  Question q(typed("12") + left + left + ctrlC + typed("more"));
  const std::string prompt = "Choose <<w>>eapon or <<b>>ow mode: ";
  try {
    askText(q.console, prompt, anyQuestion);
    ADD_FAILURE() << "no break";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::breakKey);
  }
  // Unlike Enter, Ctrl-C moves the position behind the last character, whatever the cursor was on.
  // The "*Break*" written next therefore follows the "12" and does not cover it.
  EXPECT_EQ(q.position(), hiddenAt(1, static_cast<int>(prompt.size()) + 3));
  teletypeWrite(q.screen, "*Break*");
  EXPECT_EQ(rowText(q.screen, 1), fullRow(prompt + "12*Break*"));
  // The five keys are "1", "2", Left, Left and Ctrl-C.
  EXPECT_EQ(q.keys.keysRead(), 5u);  // nothing after Ctrl-C was read
}

TEST(Break, TypedAheadCharactersAreEnteredFirst) {
  Question q(typed("ab") + ctrlC, FakeKeySource::Typing::ahead);
  EXPECT_THROW(readLine(q.console, anyQuestion), ProgramEnd);
  // Both letters were waiting together with Ctrl-C. They must reach the cells before the exception
  // leaves readLine, or text typed before the break would be lost from the screen.
  EXPECT_EQ(rowText(q.screen, 1), fullRow("ab"));
  EXPECT_EQ(q.position(), hiddenAt(1, 3));
}

TEST(EndOfInput, IsRunTimeError62AtTheQuestion) {
  constexpr ErrorSite where = ErrorSite::bowEnemyAc;
  for (bool outputRedirected : {false, true}) {
    SCOPED_TRACE(outputRedirected);
    // The keys stop after "1" with no Enter, so the first question succeeds and the second runs
    // out of input in mid-line.
    Question q(typed("w") + enter + typed("1"), FakeKeySource::Typing::ahead);
    q.redirectInput();
    if (outputRedirected) q.redirectOutput();
    EXPECT_EQ(askText(q.console, "Mode: ", where), "w");
    try {
      askSingle(q.console, "N: ", where);
      ADD_FAILURE() << "no error";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, EndReason::runTimeError);
      EXPECT_EQ(end.number, ErrorNumber::inputPastEndOfFile);
      // The error carries the location belonging to the site passed in, so the caller's argument
      // decides what is reported.
      EXPECT_EQ(end.location, errorLocation(where));
    }
    if (outputRedirected) {
      // The unfinished "1" is missing here, because a line is sent to the sink only once it is
      // accepted.
      EXPECT_EQ(q.sink.bytes(), "Mode: w\r\nN: ");
    } else {
      // The line read so far stays, the position after it.
      EXPECT_EQ(rowText(q.screen, 2), fullRow("N: 1"));
      EXPECT_EQ(q.position(), hiddenAt(2, 5));
    }
  }
}

// Random editing from random start positions, typed partly ahead: the cells
// from the line's start must always read as the line followed by blanks, and
// the print position must be where the editor's cursor is.
TEST(ReadLine, RandomEditingKeepsTheCellsInStepWithTheLine) {
  const std::vector<Key> editingKeys = {
      Key::of(8),
      Key::of(9),
      Key::of(27),
      Key::of(5),
      Key::of(2),
      Key::of(6),
      Key::of(11),
      Key::of(14),
      Key::of(18),
      Key::of(28),
      Key::of(29),
      Key::of(10),
      Key::of(7),
      left,
      home,
      end,
      ins,
      Key::named(KeyName::del),
      Key::named(KeyName::right),
      Key::named(KeyName::ctrlLeft),
      Key::named(KeyName::ctrlRight),
      Key::named(KeyName::ctrlEnd),
      up,
  };
  // A constant seed repeats the same sequence on each execution with the same standard library,
  // and the trace names the failing run.
  std::mt19937 random(20240611);
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(run);
    std::vector<Key> keys;
    // Up to 600 keys can go past the 255-character limit, so a full line can come up as well as
    // short ones.
    const int count = std::uniform_int_distribution<int>(1, 600)(random);
    for (int i = 0; i < count; ++i) {
      if (random() % 3 == 0) {
        keys.push_back(editingKeys[random() % editingKeys.size()]);
      } else {
        // Codes 32 to 126, the printable ASCII characters.
        keys.push_back(Key::of(static_cast<std::uint8_t>(32 + random() % 95)));
      }
    }
    keys.push_back(enter);

    // Pauses break the typed-ahead keys into groups of random length. Both key sources get the
    // same ones, since the editor is also told whether a key is waiting.
    std::vector<std::size_t> pauses;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (random() % 4 == 0) pauses.push_back(i);
    }
    Question q(keys, FakeKeySource::Typing::ahead);
    FakeKeySource reference(keys, FakeKeySource::Typing::ahead);
    for (std::size_t i : pauses) {
      q.keys.pauseBefore(i);
      reference.pauseBefore(i);
    }
    const int startRow = std::uniform_int_distribution<int>(1, 24)(random);
    const int startColumn = std::uniform_int_distribution<int>(1, 80)(random);
    q.screen.row = static_cast<std::uint8_t>(startRow);
    q.screen.column = static_cast<std::uint8_t>(startColumn);

    // The same keys through the editor alone give the expected line and cursor.
    LineEditor editor;
    while (auto key = reference.readKey()) {
      // The key is taken first and keyWaiting asked afterwards, so the flag tells about the key
      // after this one.
      if (editor.feed(*key, reference.keyWaiting()).accepted) break;
    }
    const TextString line = readLine(q.console, anyQuestion);
    ASSERT_EQ(line, editor.line());

    // Each scroll moves the line's start up one row: a start on row 24 with two scrolls is now row
    // 22.
    const int row = startRow - static_cast<int>(q.display.scrolls.size());
    ASSERT_GE(row, 1);
    std::string shown;
    // Only the first row begins at startColumn; c is set back to 1 for each row after it, down to
    // row 24.
    for (int r = row, c = startColumn; r <= 24; c = 1, ++r) {
      for (; c <= 80; ++c) shown.push_back(static_cast<char>(q.screen.cell(r, c).character));
    }
    ASSERT_GE(shown.size(), line.size());
    EXPECT_EQ(shown.substr(0, line.size()), line);
    // Everything behind the line must be blank, which catches cells that a shortened line failed
    // to erase.
    EXPECT_EQ(shown.find_first_not_of(' ', line.size()), std::string::npos);
    // The offset counts cells from column 1 of the line's first row. Start column 71 with the
    // cursor at 20 gives 90, which is one row down at column 11.
    const int offset = startColumn - 1 + static_cast<int>(editor.cursor());
    EXPECT_EQ(q.position(), hiddenAt(row + offset / 80, offset % 80 + 1));
  }
}

}  // namespace
