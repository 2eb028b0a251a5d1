// Taking over the terminal and giving it back, through a real
// pseudo-terminal (tmux): every way out leaves the settings as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/support/tmux_pane.h"

namespace {

const char* const weaponAnswers = "w\n10\n1\n2\n1\n0\n0\n0\n";
const char* const againPrompt = "<<e>>xit or <<r>>estart?:";

std::unique_ptr<TmuxPane> startedPane(TmuxPane::Options options = {}) {
  auto pane = std::make_unique<TmuxPane>(options);
  EXPECT_TRUE(pane->waitForText("ow mode:")) << "no mode prompt";
  return pane;
}

TEST(TerminalLifecycle, NormalEndKeepsTheTextAndTheSettings) {
  auto pane = startedPane();
  pane->paste(weaponAnswers);
  ASSERT_TRUE(pane->waitForText(againPrompt, std::chrono::milliseconds(20000)));
  pane->text("e");
  pane->bytes("0d");
  ASSERT_TRUE(pane->waitForExit());
  EXPECT_EQ(pane->exitStatus(), 0);
  EXPECT_TRUE(pane->settingsRestored());
  EXPECT_TRUE(pane->screenContains(std::string(againPrompt) + " e"));
  // The shell goes on below the program's last line.
  auto [row, column] = pane->cursor();
  EXPECT_EQ(column, 1);
  EXPECT_GT(row, 1);
}

TEST(TerminalLifecycle, SignalsWhileAPromptWaitsGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(sig);
    auto pane = startedPane();
    pane->text("ab");
    ASSERT_TRUE(pane->waitForText("mode: ab"));
    pane->signal(sig);
    ASSERT_TRUE(pane->waitForExit());
    EXPECT_EQ(pane->exitStatus(), 128 + sig) << "ended by the signal itself";
    EXPECT_TRUE(pane->settingsRestored());
    EXPECT_TRUE(pane->screenContains("mode: ab"));  // the text stays
  }
}

TEST(TerminalLifecycle, OutputToAFileWithKeysFromTheTerminal) {
  // The terminal is standard input's alone: it must be taken over and given
  // back once, not saved a second time (already raw) through another name.
  TmuxPane::Options options;
  options.pipeOutputTo = "cat >transcript";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitFor([&] { return pane.cursor() == std::make_pair(1, 1); }));
  pane.bytes("77 0d 30 0d 31 30 0d 31 30 0d 30 0d 30 0d 30 0d 30 0d");  // w, 0, 10, 10, 0 x4
  const auto transcriptHas = [&](const std::string& text) {
    return readWholeFile(pane.scratchFile("transcript")).find(text) != std::string::npos;
  };
  // The terminal shows only the typed answers, and the run clears them.
  ASSERT_TRUE(pane.waitFor([&] { return transcriptHas("<<r>>estart?: "); }));
  pane.bytes("65 0d");  // e
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_EQ(readWholeFile(pane.scratchFile("piped-status")), "0\n");
  const std::string transcript = readWholeFile(pane.scratchFile("transcript"));
  EXPECT_NE(transcript.find("Your average damage will be:  10 \r\n"), std::string::npos);
  EXPECT_TRUE(transcript.ends_with("<<r>>estart?: e\r\n\r\n"));
}

TEST(TerminalLifecycle, ClosedOutputPipeEndsLikeAnyPipelineCommand) {
  // Output piped into a command that reads one byte of the welcome text and
  // goes: the transcript written after the answer meets no reader. The
  // program gives the terminal back and ends by SIGPIPE.
  TmuxPane::Options options;
  options.pipeOutputTo = "head -c 1 >/dev/null";
  TmuxPane pane(options);
  // The prompts go into the pipe, so the terminal shows only the editing.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the reader is gone
  ASSERT_EQ(pane.exitStatus(), -1) << "still waiting for the answer";
  pane.bytes("77 0d");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_EQ(readWholeFile(pane.scratchFile("piped-status")), std::to_string(128 + SIGPIPE) + "\n");
}

TEST(TerminalLifecycle, TheTerminalUnderTwoNamesComesBackOnASignal) {
  // Standard input is /dev/tty, standard output the pane's own name for the
  // same terminal: its settings must be the ones found, not a raw copy.
  TmuxPane::Options options;
  options.stdinFrom = "/dev/tty";
  auto pane = startedPane(options);
  pane->text("ab");
  ASSERT_TRUE(pane->waitForText("mode: ab"));
  pane->signal(SIGTERM);
  ASSERT_TRUE(pane->waitForExit());
  EXPECT_EQ(pane->exitStatus(), 128 + SIGTERM);
  EXPECT_TRUE(pane->settingsRestored());
}

TEST(TerminalLifecycle, AStopThatCannotHappenKeepsTheTerminal) {
  // A pane's command is an orphaned process group: the kernel drops the stop
  // that SIGTSTP asks for. The program must take its terminal back at once
  // rather than go on with the terminal echoing and buffering lines.
  auto pane = startedPane();
  pane->text("xy");
  ASSERT_TRUE(pane->waitForText("mode: xy"));
  pane->signal(SIGTSTP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  pane->text("z");
  ASSERT_TRUE(pane->waitForText("mode: xyz"));
  EXPECT_EQ(pane->row(6), "Choose <<w>>eapon or <<b>>ow mode: xyz");  // not echoed twice
  EXPECT_EQ(pane->exitStatus(), -1);
  pane->bytes("03");  // Ctrl-C is a key again, not a signal
  ASSERT_TRUE(pane->waitForText("xyz*Break*"));
  ASSERT_TRUE(pane->waitForText("Hit any key to return to system"));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  pane->text("k");
  ASSERT_TRUE(pane->waitForExit());
  EXPECT_EQ(pane->exitStatus(), 130);
  EXPECT_TRUE(pane->settingsRestored());
}

TEST(TerminalLifecycle, AUtf8LocaleThatIsNotInstalledStillMeansUtf8) {
  TmuxPane::Options options;
  options.environment = "LC_ALL=xx_YY.UTF-8";  // no such locale here
  auto pane = startedPane(options);
  pane->bytes("c3 a9 e2 95 94");  // é and a box corner, PC bytes 82 and C9
  EXPECT_TRUE(pane->waitForText("mode: \u00e9\u2554"));
  pane->bytes("03");
  ASSERT_TRUE(pane->waitForText("Hit any key to return to system"));
}

TEST(TerminalLifecycle, CtrlCStopsARunFedByASilentPipe) {
  // Answers come from a pipe that sends nothing; the terminal only shows the
  // screen. No prompt reads the terminal, so Ctrl-C there is its interrupt.
  char folder[] = "/tmp/de-fifo-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/answers";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR);  // held open: no end of input
  ASSERT_GE(writer, 0);
  TmuxPane::Options options;
  options.stdinFrom = fifo;
  options.ownJob = true;  // the interrupt goes to the program's group alone
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText("Special thanx to Verisse"));
  pane.bytes("03");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 128 + SIGINT);
  EXPECT_TRUE(pane.settingsRestored());
  ::close(writer);
  ::unlink(fifo.c_str());
  ::rmdir(folder);
}

TEST(TerminalLifecycle, InputEndingWithTheScreenOnTheTerminal) {
  char path[] = "/tmp/de-terminal-input-XXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "w\r1", 3), 3);
  ::close(fd);
  TmuxPane::Options options;
  options.stdinFrom = path;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForExit());
  ::unlink(path);
  EXPECT_TRUE(pane.settingsRestored());
  EXPECT_TRUE(pane.screenContains("Input past end of file"));
  EXPECT_TRUE(pane.screenContains("Strength: 1"));
}

TEST(TerminalLifecycle, StopAndContinueRedraws) {
  TmuxPane::Options options;
  options.ownJob = true;  // where a stop really stops
  auto pane = startedPane(options);
  pane->text("xy");
  ASSERT_TRUE(pane->waitForText("mode: xy"));
  pane->signal(SIGTSTP);
  // Stopped: the terminal has its own settings back. Scribble over the screen.
  std::string before = readWholeFile(pane->scratchFile("before"));
  ASSERT_TRUE(pane->waitFor([&] {
    std::string now;
    std::string command = "stty -g <" + pane->paneTty() + " >" + pane->scratchFile("stopped");
    if (std::system(command.c_str()) != 0) return false;
    return readWholeFile(pane->scratchFile("stopped")) == before;
  }));
  {
    std::ofstream tty(pane->paneTty());
    tty << "\x1b[H\x1b[2Jscribble" << std::flush;
  }
  ASSERT_TRUE(pane->waitForText("scribble"));
  pane->signal(SIGCONT);
  ASSERT_TRUE(pane->waitFor(
      [&] { return !pane->screenContains("scribble") && pane->screenContains("mode: xy"); }));
  EXPECT_EQ(pane->cursor(), std::make_pair(6, 38));
  pane->text("z");  // raw mode again: the key is read at once
  EXPECT_TRUE(pane->waitForText("mode: xyz"));
}

struct Size {
  int columns, rows;
};

class TerminalSizes : public testing::TestWithParam<Size> {};

TEST_P(TerminalSizes, ThePromptIsInView) {
  TmuxPane::Options options;
  options.columns = GetParam().columns;
  options.rows = GetParam().rows;
  auto pane = startedPane(options);
  pane->text("w");
  ASSERT_TRUE(pane->waitForText("mode: w"));
  auto [row, column] = pane->cursor();
  EXPECT_LE(row, options.rows);
  EXPECT_LE(column, options.columns);
  if (options.columns >= 80) {
    EXPECT_EQ(pane->row(1).substr(0, 8), "Welcome ");
    EXPECT_EQ(column, 37);
  }
  EXPECT_EQ(pane->historySize(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSizes,
                         testing::Values(Size{60, 20}, Size{120, 40}, Size{80, 25}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

TEST(TerminalLifecycle, ResizeWhileAPromptWaitsRedraws) {
  auto pane = startedPane();
  pane->text("ab");
  ASSERT_TRUE(pane->waitForText("mode: ab"));
  pane->resize(60, 20);
  ASSERT_TRUE(pane->waitFor([&] { return pane->row(6).find("mode: ab") != std::string::npos; }));
  pane->resize(100, 30);
  ASSERT_TRUE(pane->waitFor([&] {
    return pane->row(1).rfind("Welcome to Kabet", 0) == 0 &&
           pane->row(6).find("mode: ab") != std::string::npos;
  }));
  EXPECT_EQ(pane->cursor(), std::make_pair(6, 38));
  pane->text("c");
  EXPECT_TRUE(pane->waitForText("mode: abc"));
}

}  // namespace
