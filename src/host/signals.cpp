#include "host/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/temporary_files.h"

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
// Atomic: with the ending handlers held for the whole run, a signal may come
// while a terminal is being added or forgotten.
std::atomic<int> terminalCount{0};
std::atomic<int> outFd{-1};
ResetText resets[2];
std::atomic<int> currentReset{0};
int pipeFds[2] = {-1, -1};
volatile sig_atomic_t continuedFlag = 0;
volatile sig_atomic_t resizedFlag = 0;

// Every signal whose default action ends the process (with or without a
// core file), the real-time ones included; SIGKILL cannot be caught.
const int fixedEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                  SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
bool caught[NSIG] = {};  // which of them have our handler
// The ending handlers were put in by install() alone, so uninstall() takes
// them out again; after holdEndingSignals() they stay for the whole run.
bool endingHeldForTheRun = false;
bool endingInstalled = false;

template <typename Each>
void forEachEndingSignal(Each each) {
  for (int sig : fixedEndingSignals) each(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

void giveBackTerminal() {
  if (outFd >= 0) {
    const ResetText& r = resets[currentReset.load(std::memory_order_acquire)];
    std::size_t done = 0;
    while (done < r.length) {
      ssize_t n = ::write(outFd, r.bytes + done, r.length - done);
      if (n > 0)
        done += static_cast<std::size_t>(n);
      else if (n < 0 && errno == EINTR)
        continue;
      else
        break;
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
  temporary_files::removeAll();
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
  struct sigaction again {};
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
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

void installEnding() {
  if (endingInstalled) return;
  endingInstalled = true;
  forEachEndingSignal([](int sig) {
    // A signal the caller chose to ignore (nohup, trap '' INT) stays ignored,
    // and a handler already in place (a profiler's SIGPROF, a sanitizer's
    // fault report) stays in place: only a default end is taken over.
    struct sigaction old {};
    caught[sig] = ::sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
                  old.sa_handler == SIG_DFL;
    if (caught[sig]) handle(sig, onEnding);
  });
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
  installEnding();
  handle(SIGTSTP, onStop);
  handle(SIGCONT, onContinue);
  handle(SIGWINCH, onResize);
}

void holdEndingSignals() {
  installEnding();
  endingHeldForTheRun = true;
}

void uninstall() {
  if (endingInstalled && !endingHeldForTheRun) {
    forEachEndingSignal([](int sig) {
      if (caught[sig]) ::signal(sig, SIG_DFL);
      caught[sig] = false;
    });
    endingInstalled = false;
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
