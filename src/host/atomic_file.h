// The one way the program writes a user's file: nothing the user had is lost.
//
// What PATH names decides how it is written:
// - a regular file with one name (or a symlink to one: followed, the link
//   kept) is replaced atomically at commit(): the bytes go to a temporary file
//   beside the target, which is synced, given the old file's mode (and owner
//   where the process may), renamed over the target, and the folder synced.
//   Until commit() the old contents stay whole; a run that never commits
//   leaves them as they were.
// - a regular file with more than one name (st_nlink > 1, a hard link) is
//   written through in place at commit(), as editors do, so every name keeps
//   seeing the same file: the bytes are gathered in a temporary file first,
//   then copied over the old contents, the file cut to the new length and
//   synced. Should a step fail, the old contents (read first, when the file
//   may be read and is at most 64 MiB) are put back; only a crash during the
//   copy, or a failure on a file that could not be read first, can leave the
//   file part old, part new.
// - a missing PATH is created the same way as a replaced file, with the mode
//   of any new file (0666 & ~umask).
// - anything that is neither a regular file nor a folder (a character device
//   such as /dev/null or a terminal, a FIFO, /dev/stdout or /dev/fd/N) is
//   written through in place as the bytes come, never replaced. Opening a
//   FIFO waits for its reader, as a shell's `>` does. /dev/stdout,
//   /dev/stderr, /dev/fd/N and /proc/self/fd/N share the open descriptor
//   (and its offset) rather than opening the file again.
// - a folder is refused.
//
// Every temporary file is held in temporary_files.h, and open() makes sure
// the ending signal handlers are in place (host_signals::holdEndingSignals),
// so a signal that ends the program removes it. Errors are one line,
// "PATH: reason", with PATH quoted visibly (console/visible_text.h).
//
// A call interrupted by a signal (EINTR) is made again; a temporary file that
// cannot be removed is tried again before it is given up and named.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AtomicWriteOptions {
  // Fail if PATH exists (as anything, a dangling symlink included). Decided
  // atomically at commit() by link(2), so of two programs creating PATH at
  // once exactly one wins; the other's commit() says "already exists".
  bool createOnly = false;
};

class AtomicFile {  // move-only
 public:
  // Opens PATH for writing as described above. nullopt with `error` =
  // "PATH: reason" (clear words, e.g. "is a folder", "already exists").
  static std::optional<AtomicFile> open(const std::string& path, std::string& error,
                                        AtomicWriteOptions options = {});

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Queues or writes `bytes`. False after the first failed write (and for
  // every later call); the failure is then told by commit().
  bool write(std::string_view bytes);

  // Makes the written bytes the contents of PATH. False with `error` =
  // "PATH: could not be saved: reason" when any step failed; a replaced file
  // then keeps its old contents and the temporary file is removed (or named
  // in `error` when it cannot be). Later calls give the first call's result.
  // A save that stands but whose temporary file could not be removed after it
  // is true, with `notice` (when given) = "PATH: saved, but its temporary
  // file TEMP could not be removed: reason", for the caller to tell: the user
  // has a file to remove.
  bool commit(std::string& error, std::string* notice = nullptr);

  // Not committed: the temporary file is removed and PATH stays as it was
  // (bytes already written through to a device or FIFO are gone out).
  ~AtomicFile();

 private:
  enum class Kind { replace, createOnly, copyBack, through };
  AtomicFile() = default;
  bool flushBuffer();
  bool finishReplace(std::string& reason);
  bool finishCopyBack(std::string& reason);
  // The gathered bytes over the old ones; `touched` once PATH may have changed.
  bool copyFromTemporary(std::string& reason, bool& touched);
  // Closes and removes what is left: 0, or the reason the temporary file
  // stays.
  int discard() noexcept;

  std::string path_;        // as the caller named it, for messages
  std::string targetPath_;  // the file replaced or linked (symlinks followed)
  std::string tempPath_;    // empty when writing through
  Kind kind_ = Kind::through;
  int fd_ = -1;        // where write() goes: the temporary file, or PATH itself
  int targetFd_ = -1;  // CopyBack: PATH, opened for writing (and reading, when it may be)
  bool targetReadable_ = false;
  int slot_ = -1;  // in temporary_files
  bool ownsFd_ = true;
  bool haveOldMode_ = false;
  unsigned oldMode_ = 0;
  unsigned oldUid_ = 0;
  unsigned oldGid_ = 0;
  std::string buffer_;
  int writeErrno_ = 0;
  bool failed_ = false;
  bool finished_ = false;
  bool result_ = false;
  std::string resultError_;
};

// The whole contents at once: open, write, commit.
bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error,
                         AtomicWriteOptions options = {}, std::string* notice = nullptr);
