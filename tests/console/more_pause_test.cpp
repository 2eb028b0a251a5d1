// The "-- more --" pause: output stops before a row nobody has seen leaves
// the view, and goes on at any key.
#include "console/more_pause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/support/fake_key_source.h"
#include "console/support/screen_text.h"

namespace {

// A display of `rows` visible rows that notes the screen at every frame.
class NotingDisplay final : public Display {
 public:
  explicit NotingDisplay(int rows) : rows_(rows) {}
  struct Frame {
    std::string top, position, last;  // row 1, the print position's row, row 25
    int row;
  };
  void beforeScroll(const Screen&, int, int) override {}
  void present(const Screen& s) override {
    frames.push_back(Frame{rowTrimmed(s, 1), rowTrimmed(s, s.row), rowTrimmed(s, 25), s.row});
  }
  void bell() override {}
  int visibleRows() const override { return rows_; }
  // The frames that showed the prompt.
  std::vector<Frame> pauses() const {
    std::vector<Frame> out;
    for (const Frame& f : frames)
      if (f.last == MorePause::prompt || f.position == MorePause::prompt) out.push_back(f);
    return out;
  }
  std::vector<Frame> frames;

 private:
  int rows_;
};

struct Rig {
  Rig(int rows, std::vector<Key> keys) : display(rows), keys(std::move(keys)) {
    console.screen.display = &display;
    console.keys = &this->keys;
    clearScreen(console.screen);
  }
  void print(int from, int to) {
    for (int i = from; i <= to; ++i)
      printItem(console.screen, "line " + std::to_string(i), Separator::LineEnd);
  }
  NotingDisplay display;
  FakeKeySource keys;
  Console console;
};

TEST(MorePause, FullScreenPagesOfTwentyFourRows) {
  Rig rig(25, typed("  "));
  MorePause pause(rig.console);
  clearScreen(rig.console.screen);
  rig.print(1, 60);
  const auto pauses = rig.display.pauses();
  ASSERT_EQ(pauses.size(), 2u);
  // Before line 1 would scroll off, with the prompt below the print window.
  EXPECT_EQ(pauses[0].top, "line 1");
  EXPECT_EQ(pauses[0].position, "line 24");
  EXPECT_EQ(pauses[0].last, MorePause::prompt);
  // The next page starts with the first row not yet seen.
  EXPECT_EQ(pauses[1].top, "line 25");
  EXPECT_EQ(pauses[1].position, "line 48");
  EXPECT_EQ(rig.keys.keysRead(), 2u);
  EXPECT_EQ(rowTrimmed(rig.console.screen, 25), "") << "the prompt's row is given back";
  EXPECT_EQ(rowTrimmed(rig.console.screen, 23), "line 60");
}

TEST(MorePause, RowsSeenAtAKeyDoNotCount) {
  Rig rig(25, typed("xy"));
  MorePause pause(rig.console);
  rig.print(1, 19);
  // A question on row 20 read a key: everything up to it was seen.
  writeText(rig.console.screen, "line 20: ");
  ASSERT_TRUE(rig.console.keys->readKey());
  newLine(rig.console.screen);
  rig.print(21, 43);  // line 21 is still in view at the end
  EXPECT_TRUE(rig.display.pauses().empty());
  rig.print(44, 44);  // the line end after it would push line 21 off
  EXPECT_EQ(rig.display.pauses().size(), 1u);
  EXPECT_EQ(rig.display.pauses()[0].top, "line 21");
}

TEST(MorePause, ShortTerminalPromptsOnTheRowTheOutputComesTo) {
  Rig rig(12, typed(" "));
  MorePause pause(rig.console);
  clearScreen(rig.console.screen);
  rig.print(1, 15);
  const auto pauses = rig.display.pauses();
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].top, "line 1");
  EXPECT_EQ(pauses[0].row, 12);
  EXPECT_EQ(pauses[0].position, MorePause::prompt);
  EXPECT_EQ(rowTrimmed(rig.console.screen, 12), "line 12") << "written over the prompt";
}

TEST(MorePause, CtrlCAtThePauseBreaks) {
  Rig rig(25, {Key::of(3)});
  MorePause pause(rig.console);
  try {
    rig.print(1, 30);
    FAIL() << "no break";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::breakKey);
  }
  EXPECT_EQ(rowTrimmed(rig.console.screen, 25), "");
}

TEST(MorePause, EndOfInputGoesOn) {
  Rig rig(25, {});
  MorePause pause(rig.console);
  rig.print(1, 60);
  EXPECT_EQ(rowTrimmed(rig.console.screen, 23), "line 60");
}

TEST(MorePause, GoneItLeavesTheConsoleAsItWas) {
  Rig rig(25, {});
  KeySource* keys = rig.console.keys;
  {
    MorePause pause(rig.console);
    EXPECT_EQ(rig.console.keys, &pause);
  }
  EXPECT_EQ(rig.console.keys, keys);
  EXPECT_EQ(rig.console.screen.pause, nullptr);
}

}  // namespace
