#include "commands/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "numerics/float_settings.h"

namespace {

// A pseudo-terminal: the line is written to its slave side and read back
// from the master.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
  }
  ~Pty() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  int slave() const { return slave_; }
  std::string read() const {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    char buffer[512];
    while (poll(&p, 1, 50) > 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

using namespace std::chrono_literals;

// Reads from the terminal until `text` has come (or five seconds passed).
std::string readUntil(const Pty& pty, std::string& shown, const std::string& text) {
  for (int i = 0; i < 100 && shown.find(text) == std::string::npos; ++i) shown += pty.read();
  return shown;
}

TEST(ProgressLine, ShownOnATerminalAfterTheDelayAndBlankedAtTheEnd) {
  Pty pty;
  ASSERT_GE(pty.slave(), 0);
  std::atomic<std::size_t> done{0};
  std::string shown;
  {
    const ProgressLine line(pty.slave(), "x: ", "set-ups", done, 8, 0ms);
    readUntil(pty, shown, "0 of 8");
    done = 3;
    readUntil(pty, shown, "3 of 8");
  }
  shown += pty.read();
  EXPECT_EQ(shown.find("\rx: 0 of 8 set-ups worked out"), 0u) << shown;
  EXPECT_NE(shown.find("\rx: 3 of 8 set-ups worked out"), std::string::npos) << shown;
  const std::string blank = "\r" + std::string(28, ' ') + "\r";
  ASSERT_GE(shown.size(), blank.size());
  EXPECT_EQ(shown.substr(shown.size() - blank.size()), blank) << "nothing left on the line";
  for (char c : shown) EXPECT_TRUE(c == '\r' || (c >= ' ' && c <= '~')) << int(c);
}

TEST(ProgressLine, SilentForQuickWorkAndOffATerminal) {
  Pty pty;
  std::atomic<std::size_t> done{0};
  { const ProgressLine quick(pty.slave(), "x: ", "set-ups", done, 8); }
  EXPECT_EQ(pty.read(), "") << "done before the delay";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  {
    const ProgressLine piped(pipeFds[1], "x: ", "set-ups", done, 8, 0ms);
    std::this_thread::sleep_for(150ms);
  }
  close(pipeFds[1]);
  char c;
  EXPECT_EQ(read(pipeFds[0], &c, 1), 0) << "nothing into a pipe";
  close(pipeFds[0]);
}

// compare and sweep on a terminal's standard error: the count of what is
// worked out, blanked before the figures (shown at once here, not after the
// usual half second); standard output gets the figures alone.
TEST(ProgressLine, CompareAndSweepShowTheirProgress) {
  establishFloatSettings();
  const std::vector<std::vector<std::string>> commands = {
      {"compare", "weapon:str=60,min=10,max=25", "bow:min=8,max=19", "--enemy-hp", "1000"},
      {"sweep", "ac=0..3", "weapon:str=60,min=10,max=25", "--enemy-hp", "1000"}};
  const std::vector<std::string> counts = {"of 2 set-ups worked out", "of 4 points worked out"};
  for (std::size_t c = 0; c < commands.size(); ++c) {
    Pty pty;
    ASSERT_GE(pty.slave(), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(fcntl(out[0], F_SETFL, O_NONBLOCK), 0);
    CommandContext context;
    context.outputFd = out[1];
    context.errorFd = pty.slave();
    context.errorIsTerminal = true;
    context.progressDelay = 0ms;
    context.environment = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(runSubcommand(commands[c], context), commandSucceeded) << commands[c][0];
    const std::string shown = pty.read();
    EXPECT_EQ(shown.find("\rdamage-estimator: " + commands[c][0] + ": "), 0u) << shown;
    EXPECT_NE(shown.find(counts[c]), std::string::npos) << shown;
    EXPECT_EQ(shown.back(), '\r') << "the line blanked at the end: " << shown;
    char buffer[65536];
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)).find('\r'), std::string::npos);
    close(out[0]);
    close(out[1]);
  }
}

}  // namespace
