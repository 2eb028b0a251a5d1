// Temporary files that must not outlive the process, whatever ends it.
//
// A file being saved is first written under a temporary name beside its
// target. If a signal ends the program before the save is committed, the
// signal handler removes every temporary file still held here, so that no
// `.FILE.XXXXXX` is left behind. The table is a fixed set of slots prepared
// in advance: holding and releasing a path never allocates, and the removal
// only calls unlink(2), so it is safe inside a signal handler.
#pragma once

#include <string_view>

namespace temporary_files {

// The most temporary files held at once.
inline constexpr int capacity = 32;

// Holds `path` (a name relative to the working folder, or absolute) for
// removal at a signal. The slot number, or -1 when every slot is taken or
// the path is too long to be kept.
int hold(std::string_view path);

// The temporary file is gone or has become the saved file: forget it.
// -1 is ignored.
void release(int slot);

// Unlinks every file still held and forgets it. Async-signal-safe; meant for
// the handlers of signals that end the program.
void removeAll() noexcept;

}  // namespace temporary_files
