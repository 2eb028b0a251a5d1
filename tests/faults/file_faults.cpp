// A library preloaded into the program by the tests alone (LD_PRELOAD), which
// makes the program's own file calls fail on demand, the way a full disk, a
// failing one or a signal would: the storage code's error paths are then run
// by the very program a user runs, with nothing of it changed.
//
// It stands between the program and the C library for open (and openat,
// creat), read, pread, write, pwrite, fsync, ftruncate, rename (and
// renameat2), link, unlink, mkdir and close. Only calls on what lies under one folder
// count: a path there, or a descriptor opened from one. Settings, from the
// environment:
//   FILE_FAULTS_UNDER=FOLDER   the absolute folder whose files count
//   FILE_FAULTS_LOG=FILE       each counted call appended as a line
//                              "KIND N PATH", with " injected" when it failed
//   FILE_FAULTS_FAIL=KIND:N:HOW[,KIND:N:HOW...]
//                              the Nth counted call of KIND (N+ : that one
//                              and every later one) fails; HOW is an errno
//                              name (EIO, ENOSPC, EACCES, EINTR, ...) or
//                              "short": a read or write of more than one byte
//                              moves half of it; "grow": before a read or pread, 2 MiB
//                              of comment lines are added to the file, as
//                              another program writing meanwhile would.
// A failed call does nothing and returns -1 with that errno, except close,
// which (as Linux does) releases the descriptor whatever it returns.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum Kind {
  kOpen,
  kRead,
  kPread,
  kWrite,
  kPwrite,
  kFsync,
  kFtruncate,
  kRename,
  kLink,
  kUnlink,
  kMkdir,
  kClose,
  kinds
};
const char* const kindNames[kinds] = {"open",      "read",   "pread", "write",  "pwrite", "fsync",
                                      "ftruncate", "rename", "link",  "unlink", "mkdir",  "close"};

struct Errno {
  const char* name;
  int value;
};
constexpr Errno errnos[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EACCES", EACCES},
                            {"EPERM", EPERM},   {"EINTR", EINTR},   {"EROFS", EROFS},
                            {"EDQUOT", EDQUOT}, {"EBUSY", EBUSY},   {"ENOENT", ENOENT}};

constexpr int maxDescriptors = 4096;
// How a counted call goes: as asked, failing with an errno (> 0), or moving
// half its bytes; a call that does not count is notCounted.
constexpr int asAsked = 0;
constexpr int notCounted = -1;
constexpr int halfMoved = -2;
constexpr int grown = -3;
bool failing(int how) { return how > 0; }

struct Fault {
  int kind = -1;
  long from = 0;
  bool onward = false;
  int how = 0;
};

constexpr int maxFaults = 8;

struct Settings {
  bool loaded = false;
  char under[PATH_MAX] = {};
  std::size_t underLength = 0;
  int logFd = -1;
  Fault faults[maxFaults];
  int faultCount = 0;
};

Settings settings;
long counts[kinds] = {};
char* descriptorPaths[maxDescriptors] = {};
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

// The C library's own function of that name.
template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using ReadFn = ssize_t (*)(int, void*, size_t);
using PreadFn = ssize_t (*)(int, void*, size_t, off_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using FdFn = int (*)(int);
using FtruncateFn = int (*)(int, off_t);
using PathPairFn = int (*)(const char*, const char*);
using Renameat2Fn = int (*)(int, const char*, int, const char*, unsigned);
using PathFn = int (*)(const char*);
using MkdirFn = int (*)(const char*, mode_t);

void load() {
  if (settings.loaded) return;
  settings.loaded = true;
  if (const char* under = getenv("FILE_FAULTS_UNDER"); under != nullptr && under[0] == '/') {
    snprintf(settings.under, sizeof settings.under, "%s", under);
    settings.underLength = strlen(settings.under);
    while (settings.underLength > 1 && settings.under[settings.underLength - 1] == '/') {
      settings.under[--settings.underLength] = '\0';
    }
  }
  if (const char* log = getenv("FILE_FAULTS_LOG"); log != nullptr && log[0] != '\0') {
    settings.logFd = real<OpenFn>("open")(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  for (const char* entry = getenv("FILE_FAULTS_FAIL"); entry != nullptr && *entry != '\0';) {
    char kind[32] = {}, from[32] = {}, how[32] = {};
    if (sscanf(entry, "%31[a-z]:%31[0-9+]:%31[A-Za-z]", kind, from, how) != 3) return;
    if (settings.faultCount == maxFaults) return;
    Fault& fault = settings.faults[settings.faultCount++];
    for (int k = 0; k < kinds; ++k) {
      if (strcmp(kind, kindNames[k]) == 0) fault.kind = k;
    }
    fault.from = strtol(from, nullptr, 10);
    fault.onward = strchr(from, '+') != nullptr;
    if (strcmp(how, "short") == 0) {
      fault.how = halfMoved;
    } else if (strcmp(how, "grow") == 0) {
      fault.how = grown;
    } else {
      for (const Errno& e : errnos) {
        if (strcmp(how, e.name) == 0) fault.how = e.value;
      }
    }
    entry = strchr(entry, ',');
    if (entry != nullptr) ++entry;
  }
}

// Whether `path` lies under the folder; `absolute` is its absolute form.
bool underFolder(const char* path, char (&absolute)[PATH_MAX]) {
  if (path == nullptr || settings.underLength == 0) return false;
  int length = 0;
  if (path[0] == '/') {
    length = snprintf(absolute, PATH_MAX, "%s", path);
  } else {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return false;
    length = snprintf(absolute, PATH_MAX, "%s/%s", here, path);
  }
  if (length < 0 || length >= PATH_MAX) return false;
  const std::size_t n = settings.underLength;
  return strncmp(absolute, settings.under, n) == 0 && (absolute[n] == '/' || absolute[n] == '\0');
}

void logCall(int kind, long n, const char* path, bool injected) {
  if (settings.logFd < 0) return;
  char line[PATH_MAX + 64];
  const int size = snprintf(line, sizeof line, "%s %ld %s%s\n", kindNames[kind], n, path,
                            injected ? " injected" : "");
  if (size > 0) real<WriteFn>("write")(settings.logFd, line, static_cast<size_t>(size));
}

// Counts a call of `kind` on `path` and says how it goes.
int decide(int kind, const char* path) {
  pthread_mutex_lock(&lock);
  const long n = ++counts[kind];
  int how = asAsked;
  for (int i = 0; i < settings.faultCount && how == asAsked; ++i) {
    const Fault& fault = settings.faults[i];
    if (kind == fault.kind && (n == fault.from || (fault.onward && n > fault.from)))
      how = fault.how;
  }
  logCall(kind, n, path, how != asAsked);
  pthread_mutex_unlock(&lock);
  return how;
}

int pathCall(int kind, const char* path) {
  load();
  char absolute[PATH_MAX];
  if (!underFolder(path, absolute)) return notCounted;
  return decide(kind, absolute);
}

// A rename or link counts once, when either name lies under the folder.
int pairCall(int kind, const char* from, const char* to) {
  const int how = pathCall(kind, to);
  return how != notCounted ? how : pathCall(kind, from);
}

int descriptorCall(int kind, int fd) {
  load();
  if (fd < 0 || fd >= maxDescriptors) return notCounted;
  pthread_mutex_lock(&lock);
  char* path = descriptorPaths[fd];
  char copy[PATH_MAX];
  if (path != nullptr) snprintf(copy, sizeof copy, "%s", path);
  pthread_mutex_unlock(&lock);
  return path == nullptr ? notCounted : decide(kind, copy);
}

void track(int fd, const char* path) {
  if (fd < 0 || fd >= maxDescriptors) return;
  char absolute[PATH_MAX];
  if (!underFolder(path, absolute)) return;
  pthread_mutex_lock(&lock);
  free(descriptorPaths[fd]);
  descriptorPaths[fd] = strdup(absolute);
  pthread_mutex_unlock(&lock);
}

void forget(int fd) {
  if (fd < 0 || fd >= maxDescriptors) return;
  pthread_mutex_lock(&lock);
  free(descriptorPaths[fd]);
  descriptorPaths[fd] = nullptr;
  pthread_mutex_unlock(&lock);
}

int failWith(int error) {
  errno = error;
  return -1;
}

// The third argument of open(2), which is there only when a file may be made.
mode_t modeArgument(int flags, va_list args) {
  const bool given = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return given ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int openAt(int dirfd, const char* path, int flags, mode_t mode) {
  // Relative to another folder's descriptor: not the program's way; not counted.
  const int how =
      dirfd == AT_FDCWD || (path != nullptr && path[0] == '/') ? pathCall(kOpen, path) : notCounted;
  if (failing(how)) return failWith(how);
  const int fd = real<OpenatFn>("openat")(dirfd, path, flags, mode);
  if (how != notCounted) track(fd, path);
  return fd;
}

void grow(int fd) {
  char path[PATH_MAX];
  pthread_mutex_lock(&lock);
  snprintf(path, sizeof path, "%s", descriptorPaths[fd] != nullptr ? descriptorPaths[fd] : "");
  pthread_mutex_unlock(&lock);
  const int out = real<OpenFn>("open")(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (out < 0) return;
  static char line[1024];
  memset(line, '#', sizeof line - 1);
  line[sizeof line - 1] = '\n';
  for (int i = 0; i < 2048; ++i) real<WriteFn>("write")(out, line, sizeof line);
  real<FdFn>("close")(out);
}

// A read or write of `size` bytes: false (errno set) when it fails, else
// `size` is what it moves.
bool transfer(int kind, int fd, size_t& size) {
  const int how = descriptorCall(kind, fd);
  if (how == halfMoved && size > 1) size /= 2;
  if (how == grown && (kind == kRead || kind == kPread)) grow(fd);
  if (!failing(how)) return true;
  errno = how;
  return false;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openAt(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openAt(dirfd, path, flags, mode);
}

// One and the same call where files are 64-bit throughout.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

int creat(const char* path, mode_t mode) {
  return openAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

ssize_t read(int fd, void* buffer, size_t size) {
  if (!transfer(kRead, fd, size)) return -1;
  return real<ReadFn>("read")(fd, buffer, size);
}

ssize_t __read_chk(int fd, void* buffer, size_t size, size_t) { return read(fd, buffer, size); }

ssize_t pread(int fd, void* buffer, size_t size, off_t offset) {
  if (!transfer(kPread, fd, size)) return -1;
  return real<PreadFn>("pread")(fd, buffer, size, offset);
}

ssize_t pread64(int fd, void* buffer, size_t size, off_t offset) __attribute__((alias("pread")));

ssize_t write(int fd, const void* bytes, size_t size) {
  if (!transfer(kWrite, fd, size)) return -1;
  return real<WriteFn>("write")(fd, bytes, size);
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
  if (!transfer(kPwrite, fd, size)) return -1;
  return real<PwriteFn>("pwrite")(fd, bytes, size, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t offset)
    __attribute__((alias("pwrite")));

int fsync(int fd) {
  if (const int how = descriptorCall(kFsync, fd); failing(how)) return failWith(how);
  return real<FdFn>("fsync")(fd);
}

int ftruncate(int fd, off_t length) {
  if (const int how = descriptorCall(kFtruncate, fd); failing(how)) return failWith(how);
  return real<FtruncateFn>("ftruncate")(fd, length);
}

int ftruncate64(int fd, off_t length) __attribute__((alias("ftruncate")));

int close(int fd) {
  const int how = descriptorCall(kClose, fd);
  forget(fd);
  const int result = real<FdFn>("close")(fd);
  return failing(how) ? failWith(how) : result;
}

int rename(const char* from, const char* to) {
  if (const int how = pairCall(kRename, from, to); failing(how)) return failWith(how);
  return real<PathPairFn>("rename")(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  if (fromDir == AT_FDCWD && toDir == AT_FDCWD) {
    if (const int how = pairCall(kRename, from, to); failing(how)) return failWith(how);
  }
  return real<Renameat2Fn>("renameat2")(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  if (const int how = pairCall(kLink, from, to); failing(how)) return failWith(how);
  return real<PathPairFn>("link")(from, to);
}

int unlink(const char* path) {
  if (const int how = pathCall(kUnlink, path); failing(how)) return failWith(how);
  return real<PathFn>("unlink")(path);
}

int mkdir(const char* path, mode_t mode) {
  if (const int how = pathCall(kMkdir, path); failing(how)) return failWith(how);
  return real<MkdirFn>("mkdir")(path, mode);
}

}  // extern "C"
