// What a failed write of standard output means, decided here once for the
// whole program.
//
// Standard output carries the dialogue: the transcript when it is
// redirected, the screen when it is the terminal. Once a write of it fails
// (a full disk, a closed descriptor, an I/O error), what the user asked for
// is lost, so the program must not end as a success:
// - the first failure is remembered with its reason;
// - during the dialogue the writer stops it at once by throwing
//   StandardOutputFailed, since nothing more it shows can arrive (and an
//   endless input would otherwise run for ever with nothing to see);
// - writes made while the program ends (the last flush, the terminal's
//   reset) only remember the failure;
// - the end gives the terminal back, writes one line on standard error,
//   "damage-estimator: write error: REASON" (writeErrorLine), and exits with
//   its own status, whatever the dialogue's end would have been.
// A closed pipe (EPIPE) ends the program by SIGPIPE before any of this, as
// every pipeline command ends; only when the caller ignored SIGPIPE does the
// write fail, and then it is told as any other write error.
//
// The display of a terminal other than standard output (standard input's
// terminal) follows the same rule: it is where the dialogue is seen.
#pragma once

#include <string>

struct StandardOutputFailed {
  int error = 0;  // errno of the failed write
};

namespace output_failure {

// Remembers `error` (an errno value; 0 counts as EIO) if it is the first.
void note(int error) noexcept;

// Remembers the failure and stops the dialogue: throws StandardOutputFailed.
[[noreturn]] void stop(int error);

// The first failure's errno, or 0 when every write went through.
int first() noexcept;

// "write error: No space left on device"
std::string describe(int error);

// Forgets the failure (for tests).
void reset() noexcept;

}  // namespace output_failure
