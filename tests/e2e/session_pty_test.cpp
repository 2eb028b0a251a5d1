// The program's ends on a real pseudo-terminal (a private tmux server): the
// report and the exit-key wait on the screen, Ctrl-C, the exit statuses, and
// the terminal given back as it was found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/support/tmux_pane.h"

namespace {

using std::chrono::milliseconds;

const std::string modePrompt = "Choose <<w>>eapon or <<b>>ow mode: ";
const std::string againPrompt = "Whould you like to <<e>>xit or <<r>>estart?: ";
const std::string exitKeyPrompt = "Hit any key to return to system";

// A prompt as the captured screen shows it: trailing blanks are cut.
std::string shown(const std::string& prompt) { return prompt.substr(0, prompt.size() - 1); }

bool stillRunningAfter(TmuxPane& pane, milliseconds wait) { return !pane.waitForExit(wait); }

TEST(PtySession, OverflowReportAndOneKeyToEnd) {
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText(shown(modePrompt)));
  // Keys typed right after the last answer wait through the run and the
  // report; the pause and the discard keep them from ending the wait.
  pane.bytes(typed({"w", "0", "40000", "40000", "0", "0", "0", "0"}) + "61 62 63");
  ASSERT_TRUE(pane.waitForText(exitKeyPrompt));
  EXPECT_EQ(pane.row(1), "");
  EXPECT_EQ(pane.row(2), "Overflow in module VORNAX   at address 68B4:000E");
  EXPECT_EQ(pane.row(3), "");
  EXPECT_EQ(pane.row(4), exitKeyPrompt);
  EXPECT_TRUE(stillRunningAfter(pane, milliseconds(700)));
  pane.text("k");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 6);
  EXPECT_TRUE(pane.settingsRestored());
  // The screen's text stays; the key is not echoed.
  EXPECT_EQ(pane.row(2), "Overflow in module VORNAX   at address 68B4:000E");
  EXPECT_EQ(pane.row(4), exitKeyPrompt);
  EXPECT_FALSE(pane.screenContains("abc"));
}

TEST(PtySession, BreakAfterTypedTextMovedLeft) {
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText(shown(modePrompt)));
  pane.text("12");
  pane.keys({"Left"});
  pane.bytes("03");
  ASSERT_TRUE(pane.waitForText(exitKeyPrompt));
  EXPECT_EQ(pane.row(6), modePrompt + "12*Break*");
  EXPECT_EQ(pane.row(7), exitKeyPrompt);
  std::this_thread::sleep_for(milliseconds(800));  // past the pause
  pane.bytes("03");                                // Ctrl-C ends the wait like any key
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 130);
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_EQ(pane.row(6), modePrompt + "12*Break*");
}

TEST(PtySession, BreakDuringTheRunTakesEffectAtTheAgainPrompt) {
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText(shown(modePrompt)));
  pane.bytes(typed({"w", "18", "5", "10", "12", "3", "10", "10"}) + "03");
  ASSERT_TRUE(pane.waitForText(exitKeyPrompt));
  // The run and the report went to their end; the break came at the prompt.
  EXPECT_TRUE(pane.screenContains("Your minimum damage will be"));
  EXPECT_TRUE(pane.screenContains(againPrompt + "*Break*"));
  std::this_thread::sleep_for(milliseconds(800));
  pane.text("x");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 130);
  EXPECT_TRUE(pane.settingsRestored());
}

TEST(PtySession, NormalEndLeavesTheReport) {
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText(shown(modePrompt)));
  pane.bytes(typed({"w", "18", "5", "10", "12", "3", "10", "10"}));
  ASSERT_TRUE(pane.waitForText(shown(againPrompt)));
  pane.bytes(typed({"e"}));
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_TRUE(pane.screenContains(againPrompt + "e"));
  EXPECT_FALSE(pane.screenContains(exitKeyPrompt));
}

TEST(PtySession, InputFromAFileWithTheScreenAsOutput) {
  // Standard input redirected: no key is awaited after the error.
  const std::string answersFile = "/tmp/answers-pty-session-" + std::to_string(::getpid());
  {
    std::FILE* file = std::fopen(answersFile.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("w\r18\r", file);
    std::fclose(file);
  }
  TmuxPane::Options options;
  options.stdinFrom = answersFile;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForExit());
  std::remove(answersFile.c_str());
  EXPECT_EQ(pane.exitStatus(), 62);
  EXPECT_TRUE(pane.screenContains("Input past end of file in module VORNAX   at address 2781:"));
  EXPECT_FALSE(pane.screenContains(exitKeyPrompt));
  EXPECT_TRUE(pane.settingsRestored());
}

// An arrow key sends several bytes; all of them end the one wait, and none is
// left in the terminal for whatever reads it next (here: a reader started
// right after the program, in the same pane).
TEST(PtySession, ArrowKeyEndsTheWaitWhole) {
  TmuxPane::Options options;
  options.environment =
      "sh -c '\"$0\"; echo $? >mystatus; stty -icanon min 0 time 5; cat >leftover; "
      "touch done'";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(shown(modePrompt)));
  pane.bytes("03");
  ASSERT_TRUE(pane.waitForText(exitKeyPrompt));
  std::this_thread::sleep_for(milliseconds(800));
  pane.keys({"Right"});
  ASSERT_TRUE(pane.waitFor([&] { return ::access(pane.scratchFile("done").c_str(), F_OK) == 0; }));
  EXPECT_EQ(readWholeFile(pane.scratchFile("mystatus")), "130\n");
  EXPECT_EQ(readWholeFile(pane.scratchFile("leftover")), "");
}

}  // namespace
