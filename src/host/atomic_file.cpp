#include "host/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "console/visible_text.h"
#include "host/signals.h"
#include "host/temporary_files.h"

namespace {

// Bytes gathered before they go to the file: one system call per block, not
// per write().
constexpr std::size_t bufferCapacity = 64 * 1024;
constexpr int maxSymlinkHops = 40;
// The largest file written in place whose old contents are kept, to be put
// back should the copy fail.
constexpr off_t largestRestorable = off_t{64} << 20;
// A temporary file that will not go is tried this many times: a busy or
// failing file system may let it go a moment later.
constexpr int removalAttempts = 3;

std::string reasonOf(int error) { return std::strerror(error); }

// The call made again for as long as a signal interrupts it: a signal that
// is handled (a resized window, a stop and a continue) must not fail a save.
template <class Call>
auto retried(Call call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

int openRetried(const char* path, int flags, mode_t mode = 0) {
  return retried([&] { return ::open(path, flags, mode); });
}

// Linux releases the descriptor whatever close(2) returns, so an interrupted
// close is done, not made again (the number may be another file's by then).
int closeDescriptor(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : -1; }

// 0, or the reason the file is still there.
int removeTemporaryFile(const std::string& path) noexcept {
  int error = 0;
  for (int attempt = 0; attempt < removalAttempts; ++attempt) {
    if (retried([&] { return ::unlink(path.c_str()); }) == 0 || errno == ENOENT) return 0;
    error = errno;
  }
  return error;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The descriptor a name stands for when it names one of the process's own
// open descriptors: /dev/stdout, /dev/fd/1, /proc/self/fd/1 and the like.
// Opening such a name again would start a second offset (and, for a regular
// file, a rename would take the file away from the descriptor).
std::optional<int> descriptorNamed(std::string_view path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  std::string_view number;
  if (startsWith(path, "/dev/fd/")) {
    number = path.substr(8);
  } else if (startsWith(path, "/proc/self/fd/")) {
    number = path.substr(14);
  } else {
    return std::nullopt;
  }
  if (number.empty() || number.size() > 9) return std::nullopt;
  int fd = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    fd = fd * 10 + (c - '0');
  }
  return fd;
}

// All of `bytes`, at `offset` of the file when one is given, else where the
// descriptor stands.
bool writeAllTo(int fd, const char* bytes, std::size_t size, int& error, off_t offset = -1) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        offset < 0 ? ::write(fd, bytes + done, size - done)
                   : ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      error = n < 0 ? errno : EIO;
      return false;
    }
  }
  return true;
}

// The whole file from its start, when it is at most `limit` bytes.
bool readAllAt(int fd, std::string& bytes, off_t limit) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size > limit) return false;
  bytes.clear();
  char block[64 * 1024];
  for (;;) {
    const ssize_t got =
        retried([&] { return ::pread(fd, block, sizeof block, static_cast<off_t>(bytes.size())); });
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(block, static_cast<std::size_t>(got));
    if (bytes.size() > static_cast<std::size_t>(limit)) return false;
  }
}

void syncFolder(const std::string& folder) {
  // The rename is durable only once the folder is on disk. A folder that
  // cannot be synced (some file systems refuse) does not undo the save, which
  // has already happened; so the result is not reported.
  const int fd = openRetried(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  retried([&] { return ::fsync(fd); });
  closeDescriptor(fd);
}

// A name beside `target` that no file has, created with `mode` (the umask
// applies) and held for removal at a signal.
int createTemporary(const std::string& target, mode_t mode, std::string& tempPath, int& slot,
                    int& error) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // ".NAME.XXXXXX" must stay within a name's 255 bytes.
  std::string base = baseNameOf(target).substr(0, 200);
  const std::string stem = folderOf(target) + "/." + base + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
      for (unsigned char& r : random) {
        r = static_cast<unsigned char>((::getpid() * 131 + attempt * 17 + (&r - random)) & 0xFF);
      }
    }
    std::string candidate = stem;
    for (unsigned char r : random) candidate += letters[r % (sizeof letters - 1)];
    // Held before it exists, so that no moment has the file on disk and out
    // of the signal handlers' reach.
    slot = temporary_files::hold(candidate);
    if (slot < 0) {
      error = candidate.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
      return -1;
    }
    const int fd =
        openRetried(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0) {
      tempPath = std::move(candidate);
      return fd;
    }
    error = errno;
    temporary_files::release(slot);
    slot = -1;
    if (error != EEXIST) return -1;
  }
  error = EEXIST;
  return -1;
}

}  // namespace

std::optional<AtomicFile> AtomicFile::open(const std::string& path, std::string& error,
                                           AtomicWriteOptions options) {
  if (path.empty()) {
    error = ": no file name given";
    return std::nullopt;
  }
  AtomicFile file;
  file.path_ = path;

  auto writeThrough = [&](int fd, bool owned) -> std::optional<AtomicFile> {
    file.kind_ = Kind::through;
    file.fd_ = fd;
    file.ownsFd_ = owned;
    return std::optional<AtomicFile>(std::move(file));
  };
  auto fail = [&](std::string reason) -> std::optional<AtomicFile> {
    error = visibleText(path) + ": " + reason;
    return std::nullopt;
  };

  struct stat status {};
  if (options.createOnly) {
    // Not even a dangling symlink may stand in the way: link(2) would refuse
    // it at commit too.
    if (::lstat(path.c_str(), &status) == 0) return fail("already exists");
    if (errno != ENOENT) return fail(reasonOf(errno));
    file.kind_ = Kind::createOnly;
    file.targetPath_ = path;
  } else {
    // Follow symlinks by hand, so that a name standing for an open descriptor
    // is seen at any hop (/dev/stdout -> /proc/self/fd/1 -> a file).
    std::string current = path;
    bool exists = false;
    for (int hop = 0;; ++hop) {
      if (const auto fd = descriptorNamed(current)) {
        struct stat fdStatus {};
        if (::fstat(*fd, &fdStatus) != 0)
          return fail("descriptor " + std::to_string(*fd) + " is not open");
        if (S_ISDIR(fdStatus.st_mode)) return fail("is a folder");
        const int copy = ::fcntl(*fd, F_DUPFD_CLOEXEC, 3);
        if (copy < 0) return fail(reasonOf(errno));
        return writeThrough(copy, true);
      }
      if (hop == maxSymlinkHops) return fail(reasonOf(ELOOP));
      if (::lstat(current.c_str(), &status) != 0) {
        if (errno != ENOENT) return fail(reasonOf(errno));
        break;
      }
      if (!S_ISLNK(status.st_mode)) {
        exists = true;
        break;
      }
      char target[PATH_MAX];
      const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
      if (length < 0) return fail(reasonOf(errno));
      const std::string link(target, static_cast<std::size_t>(length));
      current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
    file.targetPath_ = current;
    if (exists) {
      if (S_ISDIR(status.st_mode)) return fail("is a folder");
      if (S_ISBLK(status.st_mode)) return fail("is a disk device; it is not written to");
      if (S_ISSOCK(status.st_mode)) return fail("is a socket; it cannot be written as a file");
      // Files of the kernel's own (/proc, /sys) look regular but cannot be
      // renamed over.
      const bool systemFile = startsWith(current, "/proc/") || startsWith(current, "/sys/");
      if (!S_ISREG(status.st_mode) || systemFile) {
        // A device, a FIFO (waits for its reader, as `>` does): in place.
        const int fd = openRetried(current.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return fail(reasonOf(errno));
        return writeThrough(fd, true);
      }
      // Refused now, as `>` would refuse it, rather than replaced by a file
      // the user may write: a read-only file stays read-only and unchanged.
      // A file of several names, written in place, is read too where it may
      // be, so that its old contents can be put back.
      const bool inPlace = status.st_nlink > 1;
      int fd = inPlace ? openRetried(current.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY) : -1;
      file.targetReadable_ = fd >= 0;
      if (fd < 0 && (!inPlace || errno == EACCES)) {
        fd = openRetried(current.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      }
      if (fd < 0) return fail(reasonOf(errno));
      if (inPlace) {
        file.kind_ = Kind::copyBack;
        file.targetFd_ = fd;
      } else {
        closeDescriptor(fd);
        file.kind_ = Kind::replace;
        file.haveOldMode_ = true;
        file.oldMode_ = status.st_mode & 07777;
        file.oldUid_ = status.st_uid;
        file.oldGid_ = status.st_gid;
      }
    } else {
      file.kind_ = Kind::replace;
    }
  }

  // Whatever command is saving, a signal must find the handlers that remove
  // the temporary file (startProgram has held them already, at its start).
  host_signals::holdEndingSignals();
  int problem = 0;
  // A replaced file gets its old mode at commit; until then only its owner
  // may read the bytes. A new file gets the mode of any new file.
  const mode_t mode = file.haveOldMode_ || file.kind_ == Kind::copyBack ? 0600 : 0666;
  file.fd_ = createTemporary(file.targetPath_, mode, file.tempPath_, file.slot_, problem);
  if (file.fd_ < 0) {
    if (problem == EMFILE) return fail("too many files are being saved at once");
    if (problem == ENOENT || problem == ENOTDIR) return fail(reasonOf(problem));
    return fail("cannot create a temporary file in " + folderOf(file.targetPath_) + ": " +
                reasonOf(problem));
  }
  return std::optional<AtomicFile>(std::move(file));
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept { *this = std::move(other); }

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this == &other) return *this;
  discard();
  path_ = std::move(other.path_);
  targetPath_ = std::move(other.targetPath_);
  tempPath_ = std::move(other.tempPath_);
  kind_ = other.kind_;
  fd_ = std::exchange(other.fd_, -1);
  targetFd_ = std::exchange(other.targetFd_, -1);
  targetReadable_ = other.targetReadable_;
  slot_ = std::exchange(other.slot_, -1);
  ownsFd_ = other.ownsFd_;
  haveOldMode_ = other.haveOldMode_;
  oldMode_ = other.oldMode_;
  oldUid_ = other.oldUid_;
  oldGid_ = other.oldGid_;
  buffer_ = std::move(other.buffer_);
  writeErrno_ = other.writeErrno_;
  failed_ = other.failed_;
  finished_ = other.finished_;
  result_ = other.result_;
  resultError_ = std::move(other.resultError_);
  other.tempPath_.clear();
  other.finished_ = true;
  return *this;
}

AtomicFile::~AtomicFile() { discard(); }

int AtomicFile::discard() noexcept {
  int leftBehind = 0;
  if (!finished_) {
    if (fd_ >= 0 && ownsFd_) closeDescriptor(fd_);
    if (targetFd_ >= 0) closeDescriptor(targetFd_);
    if (!tempPath_.empty()) leftBehind = removeTemporaryFile(tempPath_);
    temporary_files::release(slot_);
  }
  fd_ = -1;
  targetFd_ = -1;
  slot_ = -1;
  tempPath_.clear();
  finished_ = true;
  return leftBehind;
}

bool AtomicFile::flushBuffer() {
  if (failed_ || buffer_.empty()) return !failed_;
  if (!writeAllTo(fd_, buffer_.data(), buffer_.size(), writeErrno_)) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool AtomicFile::write(std::string_view bytes) {
  if (failed_ || finished_) return false;
  if (buffer_.size() + bytes.size() > bufferCapacity) {
    if (!flushBuffer()) return false;
    if (bytes.size() > bufferCapacity) {
      if (!writeAllTo(fd_, bytes.data(), bytes.size(), writeErrno_)) failed_ = true;
      return !failed_;
    }
  }
  buffer_.append(bytes);
  return true;
}

bool AtomicFile::finishReplace(std::string& reason) {
  if (haveOldMode_) {
    // Owner first: changing it may clear the set-id bits that the mode then
    // puts back. Only a privileged process may give a file away; anyone may
    // keep the group they belong to.
    if (::fchown(fd_, oldUid_, oldGid_) != 0) {
      [[maybe_unused]] int ignored = ::fchown(fd_, static_cast<uid_t>(-1), oldGid_);
    }
    if (retried([&] { return ::fchmod(fd_, oldMode_); }) != 0) {
      reason = reasonOf(errno);
      return false;
    }
  }
  // On disk before the rename, so that PATH is never a name for a half file.
  if (retried([&] { return ::fsync(fd_); }) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  if (closeDescriptor(std::exchange(fd_, -1)) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  const char* temporary = tempPath_.c_str();
  const char* target = targetPath_.c_str();
  if (kind_ == Kind::createOnly) {
    // Linked, the temporary file is a second name, removed by discard().
    int result = retried([&] { return ::link(temporary, target); });
    if (result != 0 && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) {
      // File systems without hard links: the rename that refuses to replace.
      result = retried(
          [&] { return ::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_NOREPLACE); });
      if (result == 0) tempPath_.clear();
    }
    if (result != 0) {
      reason = errno == EEXIST ? "it already exists" : reasonOf(errno);
      return false;
    }
  } else {
    if (retried([&] { return ::rename(temporary, target); }) != 0) {
      reason = reasonOf(errno);
      return false;
    }
    tempPath_.clear();  // it is PATH now
  }
  syncFolder(folderOf(targetPath_));
  return true;
}

bool AtomicFile::copyFromTemporary(std::string& reason, bool& touched) {
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  char block[64 * 1024];
  off_t total = 0;
  for (;;) {
    const ssize_t got = retried([&] { return ::read(fd_, block, sizeof block); });
    if (got < 0) {
      reason = reasonOf(errno);
      return false;
    }
    if (got == 0) break;
    touched = true;
    int error = 0;
    if (!writeAllTo(targetFd_, block, static_cast<std::size_t>(got), error, total)) {
      reason = reasonOf(error);
      return false;
    }
    total += got;
  }
  touched = true;
  if (retried([&] { return ::ftruncate(targetFd_, total); }) != 0 ||
      retried([&] { return ::fsync(targetFd_); }) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  return true;
}

bool AtomicFile::finishCopyBack(std::string& reason) {
  std::string old;
  const bool restorable = targetReadable_ && readAllAt(targetFd_, old, largestRestorable);
  bool touched = false;
  if (copyFromTemporary(reason, touched)) {
    // On disk now: a close that fails can no longer undo it.
    closeDescriptor(std::exchange(targetFd_, -1));
    return true;
  }
  if (!touched) return false;
  // Every name of the file sees the old contents whole again, or is told
  // that it may not.
  int error = 0;
  if (!restorable) {
    reason += "; part of it may hold the new contents";
  } else if (!writeAllTo(targetFd_, old.data(), old.size(), error, 0) ||
             retried([&] { return ::ftruncate(targetFd_, static_cast<off_t>(old.size())); }) != 0 ||
             retried([&] { return ::fsync(targetFd_); }) != 0) {
    reason += "; its old contents could not be put back: " + reasonOf(error != 0 ? error : errno);
  }
  return false;
}

bool AtomicFile::commit(std::string& error, std::string* notice) {
  if (finished_) {
    if (!result_) error = resultError_;
    return result_;
  }
  std::string reason;
  bool ok = flushBuffer();
  if (!ok) reason = reasonOf(writeErrno_);
  if (ok) {
    switch (kind_) {
      case Kind::through:
        if (ownsFd_ && closeDescriptor(std::exchange(fd_, -1)) != 0) {
          ok = false;
          reason = reasonOf(errno);
        }
        break;
      case Kind::replace:
      case Kind::createOnly:
        ok = finishReplace(reason);
        break;
      case Kind::copyBack:
        ok = finishCopyBack(reason);
        break;
    }
  }
  result_ = ok;
  if (!ok) resultError_ = visibleText(path_) + ": could not be saved: " + reason;
  // Whatever is left (the temporary file, open descriptors) goes.
  const std::string temporary = tempPath_;
  finished_ = false;
  if (const int leftBehind = discard(); leftBehind != 0) {
    const std::string why = "its temporary file " + visibleText(temporary) +
                            " could not be removed: " + reasonOf(leftBehind);
    if (!ok) {
      resultError_ += " (" + why + ")";
    } else if (notice != nullptr) {
      *notice = visibleText(path_) + ": saved, but " + why;
    }
  }
  result_ = ok;
  if (!ok) error = resultError_;
  return ok;
}

bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error,
                         AtomicWriteOptions options, std::string* notice) {
  auto file = AtomicFile::open(path, error, options);
  if (!file) return false;
  file->write(contents);
  return file->commit(error, notice);
}
