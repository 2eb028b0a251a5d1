// The program in a real pseudo-terminal (tmux), receiving the keys as each
// kind of terminal sends them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/tmux_pane.h"

namespace {

const char* const modePrompt = "Choose <<w>>eapon or <<b>>ow mode: ";
const char* const strengthPrompt = "Input your boosted Strength: ";

// The bytes each terminal sends for the editing keys (see the key decoder).
struct TerminalKeys {
  const char* term;
  const char* left;
  const char* right;
  const char* home;
  const char* end;
  const char* insert;
  const char* del;
  const char* ctrlLeft;  // nullptr: the terminal has no such key
  const char* ctrlRight;
  const char* ctrlEnd;
  const char* up;
  const char* f1;
  const char* backspace;
};

const TerminalKeys terminals[] = {
    {"xterm-256color", "1b 4f 44", "1b 4f 43", "1b 4f 48", "1b 4f 46", "1b 5b 32 7e", "1b 5b 33 7e",
     "1b 5b 31 3b 35 44", "1b 5b 31 3b 35 43", "1b 5b 31 3b 35 46", "1b 4f 41", "1b 4f 50", "7f"},
    {"tmux-256color", "1b 5b 44", "1b 5b 43", "1b 5b 31 7e", "1b 5b 34 7e", "1b 5b 32 7e",
     "1b 5b 33 7e", "1b 5b 31 3b 35 44", "1b 5b 31 3b 35 43", "1b 5b 31 3b 35 46", "1b 5b 41",
     "1b 4f 50", "7f"},
    {"linux", "1b 5b 44", "1b 5b 43", "1b 5b 31 7e", "1b 5b 34 7e", "1b 5b 32 7e", "1b 5b 33 7e",
     nullptr, nullptr, nullptr, "1b 5b 41", "1b 5b 5b 41", "7f"},
};

void PrintTo(const TerminalKeys& k, std::ostream* os) { *os << k.term; }

class TerminalDialogue : public testing::TestWithParam<TerminalKeys> {
 protected:
  void SetUp() override {
    TmuxPane::Options options;
    options.term = GetParam().term;
    pane_ = std::make_unique<TmuxPane>(options);
    ASSERT_TRUE(pane_->waitForText("ow mode:")) << "no mode prompt";
  }
  TmuxPane& pane() { return *pane_; }
  // The mode prompt row with the edit line after it.
  bool lineIs(const std::string& typed) {
    return pane_->waitFor([&] { return pane_->row(6) == modePrompt + typed; });
  }
  std::unique_ptr<TmuxPane> pane_;
};

TEST_P(TerminalDialogue, WelcomeScreen) {
  EXPECT_EQ(pane().row(1),
            "Welcome to Kabet's Damage Estimator program. It emulates the damage done, by any");
  EXPECT_EQ(pane().row(2).substr(0, 8), " weapon ");
  EXPECT_EQ(pane().row(5), "");
  EXPECT_EQ(pane().row(6), std::string(modePrompt).substr(0, 34));  // trailing blank cut by capture
  EXPECT_EQ(pane().cursor(), std::make_pair(6, 36));
  // Light grey on black, as the PC draws attribute 7.
  std::string styled = pane().styledRow(1);
  EXPECT_NE(styled.find("\x1b[37m"), std::string::npos) << styled;
  EXPECT_NE(styled.find("\x1b[40m"), std::string::npos) << styled;
  EXPECT_EQ(pane().historySize(), 0) << "nothing may scroll";
}

TEST_P(TerminalDialogue, EditingKeys) {
  const TerminalKeys& k = GetParam();
  pane().text("abc");
  ASSERT_TRUE(lineIs("abc"));
  pane().bytes(k.left);
  pane().bytes(k.left);
  pane().text("X");  // overwrite
  ASSERT_TRUE(lineIs("aXc"));
  pane().bytes(k.home);
  pane().bytes(k.insert);
  pane().text("Y");
  ASSERT_TRUE(lineIs("YaXc"));
  pane().bytes(k.end);
  pane().bytes(k.backspace);
  ASSERT_TRUE(lineIs("YaX"));
  pane().bytes(k.home);
  pane().bytes(k.del);
  ASSERT_TRUE(lineIs("aX"));
  pane().bytes(k.right);
  pane().bytes(k.right);
  pane().bytes(k.right);  // past the end: a blank
  pane().text("Z");
  ASSERT_TRUE(lineIs("aX Z"));
  pane().bytes("09");  // Tab from position 4 to 8
  pane().text("T");
  ASSERT_TRUE(lineIs("aX Z    T"));
  EXPECT_EQ(pane().cursor(), std::make_pair(6, 36 + 9));
  if (k.ctrlLeft != nullptr) {
    pane().bytes(k.ctrlLeft);
    pane().bytes(k.ctrlLeft);
    pane().text("W");
    ASSERT_TRUE(lineIs("aX W    T"));
    pane().bytes(k.ctrlRight);
    pane().bytes(k.ctrlEnd);
    ASSERT_TRUE(lineIs("aX W"));  // "aX W" and four blanks, cut by the capture
  }
  pane().bytes(k.up);  // rings, changes nothing
  pane().bytes(k.f1);  // nothing at all
  pane().bytes("1b");  // a lone Esc erases the line
  ASSERT_TRUE(
      pane().waitFor([&] { return pane().row(6) == std::string(modePrompt).substr(0, 34); }));
  EXPECT_EQ(pane().cursor(), std::make_pair(6, 36));
  EXPECT_TRUE(pane().bellRang());
  pane().text("w");
  pane().bytes("0d");
  EXPECT_TRUE(pane().waitForText("Strength:"));
}

TEST_P(TerminalDialogue, UnknownSequencesAreIgnored) {
  pane().bytes("1b 5b 39 39 7e");        // no such key
  pane().bytes("1b 5b 3f 31 3b 32 63");  // a terminal's answer, never asked for
  pane().text("a");
  ASSERT_TRUE(lineIs("a"));
}

TEST_P(TerminalDialogue, BellOnlyAtTheLimit) {
  pane().text(std::string(255, 'x'));
  ASSERT_TRUE(pane().waitFor([&] { return pane().row(9).size() == 255 + 35 - 240; }));
  EXPECT_FALSE(pane().bellRang());
  pane().text("y");
  EXPECT_TRUE(pane().waitFor([&] { return pane().bellRang(); }));
  EXPECT_EQ(pane().row(9), std::string(255 + 35 - 240, 'x').replace(0, 0, ""));
}

TEST_P(TerminalDialogue, KeyLabelsOnTheBottomRow) {
  pane().bytes("14");  // Ctrl-T
  ASSERT_TRUE(pane().waitFor([&] { return pane().row(25).rfind("1       2       3", 0) == 0; }));
  EXPECT_EQ(pane().row(25).substr(72), "10");
  pane().bytes("14");
  EXPECT_TRUE(pane().waitFor([&] { return pane().row(25).empty(); }));
}

TEST_P(TerminalDialogue, BreakEndsAndGivesTheTerminalBack) {
  pane().text("12");
  pane().bytes(GetParam().left);
  pane().bytes("03");
  ASSERT_TRUE(pane().waitForText("Hit any key to return to system"));
  EXPECT_EQ(pane().row(6), std::string(modePrompt) + "12*Break*");
  // Keys typed during the short pause are thrown away: press until it ends.
  ASSERT_TRUE(pane().waitFor([&] {
    pane().text("q");
    return pane().waitForExit(std::chrono::milliseconds(200));
  }));
  EXPECT_GE(pane().exitStatus(), 0);  // the status itself is the lifecycle's business
  EXPECT_TRUE(pane().settingsRestored());
  EXPECT_EQ(pane().row(6), std::string(modePrompt) + "12*Break*");  // the text stays
}

TEST_P(TerminalDialogue, PastedAnswersFillQuestionAfterQuestion) {
  pane().paste("w\n10\n");
  EXPECT_TRUE(pane().waitForText(std::string(strengthPrompt) + "10"));
  EXPECT_TRUE(pane().waitForText("Input your weapons min damage:"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalDialogue, testing::ValuesIn(terminals),
                         [](const auto& info) {
                           std::string name = info.param.term;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
