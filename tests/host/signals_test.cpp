// The restoring signal handlers, installed for a pseudo-terminal of the
// test's own.
#include "host/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

bool handledByUs(int sig) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

TEST(Signals, WhatTheCallerIgnoredStaysIgnored) {
  // As under nohup, or after trap '' INT: the program must not die of them.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios saved{};
  ASSERT_EQ(::tcgetattr(terminal, &saved), 0);

  ::signal(SIGHUP, SIG_IGN);
  ::signal(SIGINT, SIG_IGN);
  host_signals::install(&terminal, &saved, 1, terminal);
  EXPECT_EQ(::signal(SIGHUP, SIG_IGN), SIG_IGN);
  EXPECT_EQ(::signal(SIGINT, SIG_IGN), SIG_IGN);
  EXPECT_TRUE(handledByUs(SIGTERM));
  EXPECT_TRUE(handledByUs(SIGPIPE));
  host_signals::uninstall();
  EXPECT_EQ(::signal(SIGHUP, SIG_DFL), SIG_IGN) << "still ignored after the end";
  EXPECT_FALSE(handledByUs(SIGTERM));

  ::close(terminal);
  ::close(master);
}

TEST(Signals, HeldForTheRunEveryEndingSignalIsCaughtButTheIgnoredOnes) {
  // In a child: the handlers stay for the rest of its life.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGUSR1, SIG_IGN);
    host_signals::holdEndingSignals();
    int wrong = 0;
    for (int sig : {SIGALRM, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP,
                    SIGSTKFLT, SIGPWR, SIGIO, SIGRTMIN, SIGRTMAX}) {
      if (!handledByUs(sig)) wrong = sig;
    }
    if (::signal(SIGUSR1, SIG_IGN) != SIG_IGN) wrong = SIGUSR1;
    // Stops and window changes are not endings.
    for (int sig : {SIGCHLD, SIGWINCH, SIGURG, SIGCONT, SIGTSTP}) {
      if (handledByUs(sig)) wrong = sig;
    }
    // A terminal taken and given back leaves them held.
    host_signals::install(nullptr, nullptr, 0, 2);
    host_signals::uninstall();
    if (!handledByUs(SIGTERM)) wrong = SIGTERM;
    ::_exit(wrong);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << WEXITSTATUS(status);
}

}  // namespace
