/*
 * Runs terminateProgram against a console whose keys and output are replaced by recording fakes.
 * With a redirected stream the end is checked as raw bytes; otherwise it is read back from the
 * cells of the screen. The fake key source logs reads and discards in order, which shows whether
 * the program waited for a key and whether typed-ahead keys were dropped first. The returned exit
 * status is checked along the way in most of these tests.
 */
#include "lifecycle/end_sequence.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/screen.h"

namespace {

// Keys typed ahead, and one key that only comes once the program waits.
class ScriptedKeys final : public KeySource {
 public:
  std::deque<Key> typedAhead;
  // Handed out once typedAhead is empty, as if pressed during the wait.
  std::optional<Key> pressedLater;
  // Holds reads and discards in call order; keyWaiting leaves no entry, so polling does not
  // disturb the expected lists.
  std::vector<std::string> calls;

  std::optional<Key> readKey() override {
    calls.push_back("read");
    if (!typedAhead.empty()) {
      Key key = typedAhead.front();
      typedAhead.pop_front();
      return key;
    }
    auto key = pressedLater;
    // Clears the key so that it is delivered once; a further read gives nullopt, which stands for
    // an ended input.
    pressedLater.reset();
    return key;
  }
  bool keyWaiting() override { return !typedAhead.empty(); }
  // Leaves pressedLater alone, because that key has not been pressed yet when the discard happens.
  void discardTypeAhead() override {
    calls.push_back("discard");
    typedAhead.clear();
  }
};

class CollectedBytes final : public ByteSink {
 public:
  std::string bytes;
  int flushes = 0;
  void writeBytes(std::string_view text) override { bytes.append(text); }
  void flush() override { ++flushes; }
};

// Rows and columns count from 1. Trailing blanks are cut off, so an untouched row reads as "".
std::string rowText(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= screen.width; ++column) {
    text += static_cast<char>(screen.cell(row, column).character);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The location prints as "1234:00AB" in the reports below.
const ProgramEnd overflow{EndReason::runTimeError, ErrorNumber::overflow, {0x1234, 0x00AB}};
const ProgramEnd breakEnd{EndReason::breakKey};
const ProgramEnd normalEnd{EndReason::normal};

// The console points at out and keys in the same object, so a copy would still point into the
// original. Use it where it was built.
struct RedirectedConsole {
  CollectedBytes out;
  ScriptedKeys keys;
  Console console;
  RedirectedConsole() {
    console.screen.outputRedirected = true;
    console.screen.stream = &out;
    console.inputRedirected = true;
    console.keys = &keys;
  }
};

TEST(EndSequence, RedirectedEnds) {
  struct Case {
    const char* why;
    ProgramEnd end;
    const char* bytes;
    int status;
  } const cases[] = {
      {"a normal end adds nothing", normalEnd, "", 0},
      {"the report between two line ends", overflow,
       "\r\nOverflow in module VORNAX   at address 1234:00AB\r\n", 6},
      {"a break adds only its text", breakEnd, "*Break*", 130},
      {"input past its end",
       {EndReason::runTimeError, ErrorNumber::inputPastEndOfFile, {0, 0x1F}},
       "\r\nInput past end of file in module VORNAX   at address 0000:001F\r\n",
       62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new console for each row keeps the bytes and calls of one end out of the next.
    RedirectedConsole redirected;
    // With a key ready, a mistaken read would return at once and show up in calls instead of going
    // unnoticed.
    redirected.keys.typedAhead = {Key::of('x')};
    EXPECT_EQ(terminateProgram(redirected.console, c.end, std::chrono::milliseconds{0}), c.status);
    EXPECT_EQ(redirected.out.bytes, c.bytes);
    EXPECT_GE(redirected.out.flushes, 1) << "the output is out before the terminal goes back";
    // Discards are allowed here; only a read would mean waiting.
    for (const std::string& call : redirected.keys.calls) {
      EXPECT_NE(call, "read") << "no key is awaited with redirected streams";
    }
  }
}

// Either redirected stream is enough to suppress the wait. With neither redirected, an error and a
// break wait, but a normal end does not.
TEST(EndSequence, NoWaitWhenOnlyOneStreamIsRedirected) {
  Console console;
  console.inputRedirected = true;
  EXPECT_FALSE(waitsForExitKey(console, overflow));
  console.inputRedirected = false;
  console.screen.outputRedirected = true;
  EXPECT_FALSE(waitsForExitKey(console, breakEnd));
  console.screen.outputRedirected = false;
  EXPECT_TRUE(waitsForExitKey(console, overflow));
  EXPECT_TRUE(waitsForExitKey(console, breakEnd));
  EXPECT_FALSE(waitsForExitKey(console, normalEnd));
}

TEST(EndSequence, OverflowOnAClearedScreen) {
  ScriptedKeys keys;
  keys.typedAhead = {Key::of('a'), Key::named(KeyName::left)};
  keys.pressedLater = Key::of(3);
  Console console;
  console.keys = &keys;
  clearScreen(console.screen);
  EXPECT_EQ(terminateProgram(console, overflow, std::chrono::milliseconds{0}), 6);
  // The report starts with a line end, so row 1 stays blank. Two line ends after the report leave
  // row 3 blank, and the one after the prompt puts the cursor on row 5.
  EXPECT_EQ(rowText(console.screen, 1), "");
  EXPECT_EQ(rowText(console.screen, 2), "Overflow in module VORNAX   at address 1234:00AB");
  EXPECT_EQ(rowText(console.screen, 3), "");
  EXPECT_EQ(rowText(console.screen, 4), "Hit any key to return to system");
  EXPECT_EQ(console.screen.row, 5);
  EXPECT_EQ(console.screen.column, 1);
  // Typed-ahead keys are thrown away; the one key after them ends the wait.
  EXPECT_EQ(keys.calls, (std::vector<std::string>{"discard", "read"}));
  EXPECT_FALSE(keys.pressedLater.has_value());
}

TEST(EndSequence, BreakFollowsTheTypedText) {
  ScriptedKeys keys;
  keys.typedAhead = {Key::of('w'), Key::of(13)};
  keys.pressedLater = Key::named(KeyName::beeping);
  Console console;
  console.keys = &keys;
  clearScreen(console.screen);
  writeText(console.screen, "Choose <<w>>eapon or <<b>>ow mode: 12");
  EXPECT_EQ(terminateProgram(console, breakEnd, std::chrono::milliseconds{0}), 130);
  // A break writes no line end first, so its text joins the prompt where the cursor stood.
  EXPECT_EQ(rowText(console.screen, 1), "Choose <<w>>eapon or <<b>>ow mode: 12*Break*");
  EXPECT_EQ(rowText(console.screen, 2), "Hit any key to return to system");
  // A break discards once more than a run-time error does, and both discards come before the read.
  EXPECT_EQ(keys.calls, (std::vector<std::string>{"discard", "discard", "read"}));
}

TEST(EndSequence, ReportOnTheLastRowsScrollsTheWholeScreen) {
  ScriptedKeys keys;
  keys.pressedLater = Key::of('k');
  Console console;
  console.keys = &keys;
  clearScreen(console.screen);
  console.screen.cell(1, 1).character = 'T';
  // Puts "last" on row 24, so the report's leading line end reaches the bottom row without
  // scrolling.
  console.screen.row = 24;
  console.screen.column = 1;
  writeText(console.screen, "last");
  terminateProgram(console, overflow, std::chrono::milliseconds{0});
  // Row 24 -> 25 for the report; the three line ends after it each scroll
  // all 25 rows.
  EXPECT_EQ(rowText(console.screen, 21), "last");
  EXPECT_EQ(rowText(console.screen, 22), "Overflow in module VORNAX   at address 1234:00AB");
  EXPECT_EQ(rowText(console.screen, 23), "");
  EXPECT_EQ(rowText(console.screen, 24), "Hit any key to return to system");
  EXPECT_EQ(rowText(console.screen, 25), "");
  // At the bottom the cursor stays on row 25 while the text moves up.
  EXPECT_EQ(console.screen.row, 25);
}

TEST(EndSequence, AnEndedInputEndsTheWait) {
  ScriptedKeys keys;  // readKey gives nullopt: the terminal is gone
  Console console;
  console.keys = &keys;
  clearScreen(console.screen);
  // If nullopt were taken as "no key yet", this call would go on waiting and the test would never
  // finish.
  EXPECT_EQ(terminateProgram(console, breakEnd, std::chrono::milliseconds{0}), 130);
  EXPECT_EQ(rowText(console.screen, 2), "Hit any key to return to system");
}

}  // namespace
