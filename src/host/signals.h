// Signals while the program holds a terminal.
//
// Ending signals (every signal whose default action ends the process: SIGTERM,
// SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
// SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, the faults SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, and the real-time
// signals) give the terminal back first: the saved settings and the reset
// sequence are written from the handler (tcsetattr and write are
// async-signal-safe); the temporary files of saves not yet committed are
// removed (temporary_files.h); then the signal is raised again with its
// default action, so the process ends as that signal says. A signal the
// caller ignored stays ignored; a handler found in place stays too.
//
// SIGTSTP gives the terminal back the same way and stops. SIGCONT and
// SIGWINCH do no work in the handler: they set a flag and write one byte to a
// self-pipe, which wakes the key reader; the main loop then re-enters raw
// mode and redraws (see TerminalDisplay::serviceSignals).
//
// A closed output pipe thus ends the program as it ends any command in a
// pipeline (`damage-estimator | head`), with the terminal given back first.
//
// Handlers keep errno. There is one set of handlers per process.
#pragma once

#include <termios.h>

#include <string_view>

namespace host_signals {

// Puts the ending handlers in for the whole run, before any file is written,
// so that no signal leaves a temporary file behind, terminal or not.
// uninstall() then keeps them (with no terminal they only remove files).
void holdEndingSignals();

// Installs the handlers. The terminals `fds[0..count)` (up to two) are
// restored with their `saved` settings; `outputFd` receives the reset
// sequence (-1: none).
void install(const int* fds, const termios* saved, int count, int outputFd);
// Puts the default dispositions back (the ending ones only when
// holdEndingSignals() did not hold them) and forgets the terminals.
void uninstall();

// What the handler writes to the terminal before it gives it back; set again
// whenever it changes (the cursor's resting place). Longer texts are cut to
// 255 bytes. Safe to call while a signal may arrive.
void setResetSequence(std::string_view bytes);

// The read end of the self-pipe (-1 before install): readable after SIGCONT
// or SIGWINCH.
int wakeupFd();

struct Pending {
  bool continued = false;  // the process was stopped and continued
  bool resized = false;    // the window size changed
};
// Takes the flags set since the last call and drains the self-pipe.
Pending takePending();

}  // namespace host_signals
