#include "host/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace host_signals {
namespace {

constexpr int maxTerminals = 2;
constexpr std::size_t maxReset = 255;

struct ResetText {
  char bytes[maxReset];
  std::size_t length;
};

// Everything the handlers touch lives here, written before the handlers are
// installed or through the lock-free switch of `currentReset`.
int terminalFds[maxTerminals];
termios terminalSaved[maxTerminals];
int terminalCount = 0;
int outFd = -1;
ResetText resets[2];
std::atomic<int> currentReset{0};
int pipeFds[2] = {-1, -1};
volatile sig_atomic_t continuedFlag = 0;
volatile sig_atomic_t resizedFlag = 0;

const int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE,
                             SIGSEGV, SIGBUS, SIGFPE, SIGILL,  SIGABRT};
constexpr int endingSignalCount = sizeof endingSignals / sizeof endingSignals[0];
bool caught[endingSignalCount] = {};  // which of them have our handler

void giveBackTerminal() {
  if (outFd >= 0) {
    const ResetText& r = resets[currentReset.load(std::memory_order_acquire)];
    std::size_t done = 0;
    while (done < r.length) {
      ssize_t n = ::write(outFd, r.bytes + done, r.length - done);
      if (n > 0) done += static_cast<std::size_t>(n);
      else if (n < 0 && errno == EINTR) continue;
      else break;
    }
  }
  // Last taken, first given back, as the normal end does.
  for (int i = terminalCount; i-- > 0;) ::tcsetattr(terminalFds[i], TCSADRAIN, &terminalSaved[i]);
}

void poke() {
  if (pipeFds[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &b, 1);  // a full pipe already wakes
  }
}

void onEnding(int sig) {
  int saved = errno;
  giveBackTerminal();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered when the handler returns (the signal is blocked until then)
  errno = saved;
}

void onStop(int sig) {
  int saved = errno;
  giveBackTerminal();
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until SIGCONT
  // In an orphaned process group (a program started by `sh -c` in a terminal
  // window, over ssh -t, ...) the kernel drops the stop, and no SIGCONT will
  // come: take the terminal back as after a continue either way.
  continuedFlag = 1;
  poke();
  struct sigaction again{};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &again, nullptr);
  errno = saved;
}

void onContinue(int) {
  int saved = errno;
  continuedFlag = 1;
  poke();
  errno = saved;
}

void onResize(int) {
  int saved = errno;
  resizedFlag = 1;
  poke();
  errno = saved;
}

void handle(int sig, void (*handler)(int)) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void install(const int* fds, const termios* saved, int count, int outputFd) {
  terminalCount = 0;
  for (int i = 0; i < count && i < maxTerminals; ++i) {
    terminalFds[i] = fds[i];
    terminalSaved[i] = saved[i];
    terminalCount = i + 1;
  }
  outFd = outputFd;
  if (pipeFds[0] < 0 && ::pipe(pipeFds) == 0) {
    for (int fd : pipeFds) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  if (terminalCount == 0 && outFd < 0) return;
  for (int i = 0; i < endingSignalCount; ++i) {
    // A signal the caller chose to ignore (nohup, trap '' INT) stays ignored.
    struct sigaction old{};
    caught[i] = !(::sigaction(endingSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN);
    if (caught[i]) handle(endingSignals[i], onEnding);
  }
  handle(SIGTSTP, onStop);
  handle(SIGCONT, onContinue);
  handle(SIGWINCH, onResize);
}

void uninstall() {
  for (int i = 0; i < endingSignalCount; ++i) {
    if (caught[i]) ::signal(endingSignals[i], SIG_DFL);
    caught[i] = false;
  }
  ::signal(SIGTSTP, SIG_DFL);
  ::signal(SIGCONT, SIG_DFL);
  ::signal(SIGWINCH, SIG_DFL);
  terminalCount = 0;
  outFd = -1;
}

void setResetSequence(std::string_view bytes) {
  int next = 1 - currentReset.load(std::memory_order_relaxed);
  std::size_t n = bytes.size() < maxReset ? bytes.size() : maxReset;
  std::memcpy(resets[next].bytes, bytes.data(), n);
  resets[next].length = n;
  currentReset.store(next, std::memory_order_release);
}

int wakeupFd() { return pipeFds[0]; }

Pending takePending() {
  Pending p;
  if (pipeFds[0] >= 0) {
    char sink[64];
    while (::read(pipeFds[0], sink, sizeof sink) > 0) {
    }
  }
  if (continuedFlag) {
    continuedFlag = 0;
    p.continued = true;
  }
  if (resizedFlag) {
    resizedFlag = 0;
    p.resized = true;
  }
  return p;
}

}  // namespace host_signals
