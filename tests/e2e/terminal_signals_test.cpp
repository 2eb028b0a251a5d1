// Every signal that would end the program, sent while a prompt waits in a
// pseudo-terminal: the terminal's settings come back (`stty -g` before and
// after) and the program ends as that signal says.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/tmux_pane.h"

namespace {

std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1,
                              SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGSTKFLT, SIGXCPU,
                              SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
  // SIGTERM, SIGHUP, SIGINT and SIGQUIT: terminal_lifecycle_test. The
  // real-time signals are handled as one range: its ends and a middle.
  for (int sig : {SIGRTMIN, SIGRTMIN + 1, (SIGRTMIN + SIGRTMAX) / 2, SIGRTMAX - 1, SIGRTMAX}) {
    signals.push_back(sig);
  }
  return signals;
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, GivesTheTerminalBackThenEndsAsTheSignalSays) {
  const int sig = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's runtime has its own handlers for these, found in place
  // and kept: it reports the fault and ends the run itself.
  if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE) {
    GTEST_SKIP() << "the sanitizer's own report handles " << ::strsignal(sig);
  }
#endif
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText("ow mode:"));
  pane.text("ab");
  ASSERT_TRUE(pane.waitForText("mode: ab"));
  pane.signal(sig);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 128 + sig) << "ended by the signal itself";
  EXPECT_TRUE(pane.settingsRestored()) << "stty -g differs after " << ::strsignal(sig);
  EXPECT_TRUE(pane.screenContains("mode: ab"));  // the text stays
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(endingSignals()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "signal" + std::to_string(info.param);
                         });

}  // namespace

namespace {

// Closed standard streams with the other one on the terminal: no file of the
// program's own takes their place.
TEST(ClosedStreamsOnATerminal, ClosedInputIsTheEndOfTheAnswers) {
  TmuxPane::Options options;
  options.redirections = "<&-";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 62);
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_TRUE(pane.screenContains("Input past end of file"));
}

TEST(ClosedStreamsOnATerminal, ClosedOutputFailsAndTheKeyboardIsGivenBack) {
  // The keyboard's terminal is opened by its name: it must not become
  // descriptor 1 and receive the transcript.
  TmuxPane::Options options;
  options.redirections = ">&-";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 74);
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_TRUE(pane.screenContains("damage-estimator: write error: Bad file descriptor"));
  EXPECT_FALSE(pane.screenContains("mode:")) << "no transcript on the terminal";
}

}  // namespace
