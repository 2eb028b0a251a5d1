/*
 * Checks what ProgressLine draws on a terminal, using a pseudo-terminal whose master side shows
 * the bytes a user's terminal would get. The tests change an atomic counter, wait for the matching
 * text, and let the line's scope end to see it blanked. Work that ends before the delay, and
 * output to a pipe, must leave nothing.
 */
#include "commands/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

// A pseudo-terminal: the line is written to its slave side and read back
// from the master.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after grantpt and unlockpt. If a step fails, slave_ stays -1,
    // which the first test asserts against.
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
    // Returns once nothing has arrived for 50 ms, so a silent terminal gives an empty string
    // instead of blocking.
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
    // Waiting for the first count before changing it makes sure that 0 is drawn; otherwise the
    // line might start at 3.
    readUntil(pty, shown, "0 of 8");
    done = 3;
    readUntil(pty, shown, "3 of 8");
  }
  shown += pty.read();
  EXPECT_EQ(shown.find("\rx: 0 of 8 set-ups worked out"), 0u) << shown;
  EXPECT_NE(shown.find("\rx: 3 of 8 set-ups worked out"), std::string::npos) << shown;
  // "x: 0 of 8 set-ups worked out" is 28 characters, so 28 spaces cover it.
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
    // Gives the line time to write, were it going to, since its delay is zero.
    std::this_thread::sleep_for(150ms);
  }
  // With the write end closed, the read below returns 0 for an empty pipe instead of blocking.
  close(pipeFds[1]);
  char c;
  EXPECT_EQ(read(pipeFds[0], &c, 1), 0) << "nothing into a pipe";
  close(pipeFds[0]);
}

}  // namespace
