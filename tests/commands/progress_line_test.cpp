#include "commands/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// What has come out of the pseudo-terminal's other side so far.
std::string drain(int master) {
  std::string out;
  char buffer[512];
  pollfd p{master, POLLIN, 0};
  while (poll(&p, 1, 100) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

struct Pty {
  int master = -1;
  int slave = -1;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
};

TEST(ProgressLine, OnATerminalOnceTheWorkTakesLongAndWipedAtTheEnd) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  {
    ProgressLine progress(pty.slave, true, "sweep", "points", std::chrono::milliseconds(0));
    progress(365, 808);
    progress(808, 808);
  }
  const std::string shown = drain(pty.master);
  const std::string first = "\rdamage-estimator: sweep: 45% (365 of 808 points)";
  const std::string last = "\rdamage-estimator: sweep: 100% (808 of 808 points)";
  EXPECT_EQ(shown, first + last + "\r" + std::string(last.size() - 1, ' ') + "\r");
}

TEST(ProgressLine, NothingForAQuickPieceOfWorkOrAnythingButATerminal) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  {
    ProgressLine progress(pty.slave, true, "sweep", "points", std::chrono::milliseconds(60000));
    progress(1, 2);
  }
  EXPECT_EQ(drain(pty.master), "");

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  {
    ProgressLine progress(pipeFds[1], false, "sweep", "points", std::chrono::milliseconds(0));
    progress(1, 2);
  }
  close(pipeFds[1]);
  char c;
  EXPECT_EQ(read(pipeFds[0], &c, 1), 0);
  close(pipeFds[0]);
}

}  // namespace
