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

std::string reasonOf(int error) { return std::strerror(error); }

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

bool writeAllTo(int fd, const char* bytes, std::size_t size, int& error) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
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

void syncFolder(const std::string& folder) {
  // The rename is durable only once the folder is on disk. A folder that
  // cannot be synced (some file systems refuse) does not undo the save, which
  // has already happened; so the result is not reported.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
        ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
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
        const int fd = ::open(current.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return fail(reasonOf(errno));
        return writeThrough(fd, true);
      }
      // Refused now, as `>` would refuse it, rather than replaced by a file
      // the user may write: a read-only file stays read-only and unchanged.
      const int fd = ::open(current.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) return fail(reasonOf(errno));
      if (status.st_nlink > 1) {
        file.kind_ = Kind::copyBack;
        file.targetFd_ = fd;
      } else {
        ::close(fd);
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

void AtomicFile::discard() noexcept {
  if (!finished_) {
    if (fd_ >= 0 && ownsFd_) ::close(fd_);
    if (targetFd_ >= 0) ::close(targetFd_);
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    temporary_files::release(slot_);
  }
  fd_ = -1;
  targetFd_ = -1;
  slot_ = -1;
  tempPath_.clear();
  finished_ = true;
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
    if (::fchmod(fd_, oldMode_) != 0) {
      reason = reasonOf(errno);
      return false;
    }
  }
  // On disk before the rename, so that PATH is never a name for a half file.
  if (::fsync(fd_) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  if (kind_ == Kind::createOnly) {
    int result = ::link(tempPath_.c_str(), targetPath_.c_str());
    if (result != 0 && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) {
      // File systems without hard links: the rename that refuses to replace.
      result =
          ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, targetPath_.c_str(), RENAME_NOREPLACE);
    }
    if (result != 0) {
      reason = errno == EEXIST ? "it already exists" : reasonOf(errno);
      return false;
    }
    ::unlink(tempPath_.c_str());
  } else if (::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  syncFolder(folderOf(targetPath_));
  return true;
}

bool AtomicFile::finishCopyBack(std::string& reason) {
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  char block[64 * 1024];
  off_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = reasonOf(errno);
      return false;
    }
    if (got == 0) break;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      const ssize_t n = ::pwrite(targetFd_, block + done, static_cast<std::size_t>(got) - done,
                                 total + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        reason = reasonOf(n < 0 ? errno : EIO);
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    total += got;
  }
  if (::ftruncate(targetFd_, total) != 0 || ::fsync(targetFd_) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  const int fd = std::exchange(targetFd_, -1);
  if (::close(fd) != 0) {
    reason = reasonOf(errno);
    return false;
  }
  return true;
}

bool AtomicFile::commit(std::string& error) {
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
        if (ownsFd_ && ::close(std::exchange(fd_, -1)) != 0) {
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
  if (ok && kind_ != Kind::copyBack) {
    tempPath_.clear();  // it is PATH now (or was linked there and removed)
  }
  result_ = ok;
  if (!ok) resultError_ = visibleText(path_) + ": could not be saved: " + reason;
  // Whatever is left (an unsent temporary file, open descriptors) goes.
  finished_ = false;
  discard();
  result_ = ok;
  if (!ok) error = resultError_;
  return ok;
}

bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error,
                         AtomicWriteOptions options) {
  auto file = AtomicFile::open(path, error, options);
  if (!file) return false;
  file->write(contents);
  return file->commit(error);
}
