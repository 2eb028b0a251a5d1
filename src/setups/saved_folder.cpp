/*
 * Reads, lists, saves and removes the NAME.toml files of one folder through POSIX calls, and words
 * the errors for the user. A save checks the name, with force also reads and parses the file
 * already there, then makes the folders, and calls the writer last. Reading goes through
 * readWhole, which tells a missing file from one that cannot be read; load and a forced save
 * depend on that difference. Nothing is cached, so each call looks at the disk anew.
 */
#include "setups/saved_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/suggestions.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

// A saved file is a few hundred bytes; anything far larger is not one.
constexpr off_t largestFile = 1 << 20;

std::string reason(int error) { return std::strerror(error); }

// The call made again for as long as a signal interrupts it.
template <class Call>
int retried(Call call) {
  // Only EINTR repeats the call; another failure returns -1 with errno as the call left it, which
  // the callers read next.
  for (;;) {
    const int result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// EEXIST counts as success because the path may be there already or be made by another process
// meanwhile. It does not prove a folder, so makeFolders checks with stat at the end.
bool madeOrThere(const std::string& folder, mode_t mode) {
  return retried([&] { return ::mkdir(folder.c_str(), mode); }) == 0 || errno == EEXIST;
}

// "a set-up", "an enemy".
std::string articled(std::string_view kind) {
  const bool vowel =
      !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(kind);
}

// mkdir -p, the folders from `privateFrom` down private to their owner.
bool makeFolders(const std::string& folder, const std::string& privateFrom, std::string& error) {
  struct stat status {};
  // An existing folder is used as it is: its mode is not changed, even from privateFrom down.
  if (::stat(folder.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return true;
    error = visibleText(folder) + ": is not a folder";
    return false;
  }
  // The search starts at 1 so that the root slash gives no empty parent. "/a/b/c" makes "/a", then
  // "/a/b"; the last part is made after the loop.
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    const std::string parent = folder.substr(0, slash);
    // Comparing lengths is enough because parent and privateFrom must both be beginnings of the
    // same path. With privateFrom "/home/ann/x" (11), "/home" (5) and "/home/ann" (9) ask for
    // 0777, which the umask narrows, and "/home/ann/x" gets 0700.
    const mode_t mode = parent.size() >= privateFrom.size() ? 0700 : 0777;
    if (!madeOrThere(parent, mode)) {
      error = visibleText(parent) + ": cannot be created: " + reason(errno);
      return false;
    }
  }
  if (!madeOrThere(folder, 0700)) {
    error = visibleText(folder) + ": cannot be created: " + reason(errno);
    return false;
  }
  // EEXIST is also a link to nothing, or a file made meanwhile.
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    error = visibleText(folder) + (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)
                                       ? ": is a link to a folder that does not exist"
                                       : ": is not a folder");
    return false;
  }
  return true;
}

// The whole file, or nothing with `missing` or `error` set.
std::optional<std::string> readWhole(const std::string& path, std::string_view kind, bool& missing,
                                     std::string& error) {
  // Never opened unless it is a regular file: opening a device can act (a
  // tape rewinds, a terminal becomes the controlling one), and a FIFO's
  // writer would take the open for a reader. fstat below checks again what
  // was opened.
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    error = visibleText(path) + ": is not a regular file";
    return std::nullopt;
  }
  // O_NONBLOCK keeps the open from waiting should the path have become a FIFO since the stat, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd =
      retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0) {
    struct stat link {};
    if (errno == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      // Not missing: a save would write through the link wherever it
      // points, and "save" without --force would find the name taken.
      error = visibleText(path) + ": is a link to a file that does not exist";
    } else if (errno == ENOENT) {
      missing = true;
    } else {
      error = visibleText(path) + ": cannot be read: " + reason(errno);
    }
    return std::nullopt;
  }
  std::optional<std::string> contents;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    error = visibleText(path) + ": cannot be read: " + reason(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = visibleText(path) + ": is not a regular file";
  } else if (status.st_size > largestFile) {
    error = visibleText(path) + ": is too large for " + articled(kind);
  } else {
    std::string bytes;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = visibleText(path) + ": cannot be read: " + reason(errno);
        break;
      }
      // The contents are set only at the end of the file, so a read that fails part way or
      // outgrows the limit gives nothing rather than a cut-off text.
      if (got == 0) {
        contents = std::move(bytes);
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
      // Checked again as the bytes arrive, since the file may grow after fstat. A file of exactly
      // largestFile bytes is still accepted.
      if (bytes.size() > static_cast<std::size_t>(largestFile)) {
        error = visibleText(path) + ": is too large for " + articled(kind);
        break;
      }
    }
  }
  ::close(fd);
  return contents;
}

}  // namespace

std::string joinedPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  // "x/" and "a" give "x/a" without a second slash, and an empty folder gives the bare name, not a
  // path from the root.
  if (!path.empty() && path.back() != '/') path += '/';
  path.append(name);
  return path;
}

// Members are initialised in the order they are declared, so directory_ is filled before
// privateFrom_ falls back to it. A slash left at the end would make privateFrom_ longer than the
// folder it names, and makeFolders would then create that folder without the private mode.
SavedFolder::SavedFolder(std::string directory, WriteFileFunction write, std::string_view kind,
                         std::optional<std::string> privateFrom)
    : directory_(std::move(directory)),
      write_(std::move(write)),
      kind_(kind),
      privateFrom_(privateFrom.value_or(directory_)) {
  // "/home/ann/x/" is the folder "/home/ann/x" that mkdir makes.
  while (privateFrom_.size() > 1 && privateFrom_.back() == '/') privateFrom_.pop_back();
}

std::string SavedFolder::pathOf(std::string_view name) const {
  return joinedPath(directory_, std::string(name) + ".toml");
}

SavedFolder::Read SavedFolder::read(std::string_view name) const {
  Read read;
  read.text = readWhole(pathOf(name), kind_, read.missing, read.error);
  return read;
}

bool SavedFolder::names(std::vector<std::string>& names, std::string& error,
                        std::vector<std::string>* skipped) const {
  names.clear();
  if (skipped != nullptr) skipped->clear();
  DIR* folder = ::opendir(directory_.c_str());
  if (folder == nullptr) {
    if (errno == ENOENT) return true;
    error = visibleText(directory_) + ": cannot be read: " + reason(errno);
    return false;
  }
  std::vector<std::string> badNames;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view file = entry->d_name;
    // A bare ".toml" has the suffix too but is dropped for its leading dot, so the name left after
    // the suffix is cut is never empty.
    if (!file.ends_with(".toml") || file.starts_with('.')) continue;
    file.remove_suffix(5);
    (isGoodName(file) ? names : badNames).emplace_back(file);
  }
  ::closedir(folder);
  std::sort(names.begin(), names.end());
  std::sort(badNames.begin(), badNames.end());
  if (skipped != nullptr) {
    for (const std::string& name : badNames) {
      // The problem is dereferenced untested: nameProblem must give a reason for every name that
      // isGoodName refuses.
      skipped->push_back(visibleText(pathOf(name)) + ": skipped: the name " + *nameProblem(name));
    }
  }
  return true;
}

std::vector<std::string> SavedFolder::names() const {
  std::vector<std::string> found;
  std::string error;
  (void)names(found, error, nullptr);
  return found;
}

std::string missingNameHint(std::span<const std::string> saved, std::string_view name) {
  constexpr std::size_t mostListed = 10;
  const std::vector<std::string> close = closeNames(name, saved);
  std::vector<std::string> shown;
  const auto add = [&](std::span<const std::string> from) {
    for (const std::string& n : from) {
      if (shown.size() == mostListed) break;
      shown.push_back(visibleText(shellWord(n)));
    }
  };
  // The whole saved list is the fallback when no name is close; add cuts either list at
  // mostListed.
  add(close.empty() ? saved : std::span<const std::string>(close));
  if (shown.empty()) return {};
  if (!close.empty()) return " (" + didYouMeanText(shown) + ")";
  // With 13 saved names and none close, shown holds 10 and "3 more" becomes its last item.
  if (saved.size() > shown.size()) {
    shown.push_back(std::to_string(saved.size() - shown.size()) + " more");
  }
  return " (saved there: " + nameList(shown) + ")";
}

std::optional<std::string> SavedFolder::folderProblem() const {
  std::string folder = directory_;
  // Climbs to the nearest path that exists, as a save would have to make the rest inside it. For
  // "/home/ann/x/enemies" with only "/home/ann" there, the folder tested is "/home/ann".
  for (;;) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return visibleText(folder) + ": is not a folder";
      // Making an entry in a folder takes both write and search permission.
      if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return visibleText(folder) + ": cannot be written: " + reason(errno);
      }
      return std::nullopt;
    }
    // ENOTDIR means that some parent is a file, so the climb goes on until stat reaches that file
    // and names it.
    if (errno != ENOENT && errno != ENOTDIR) {
      return visibleText(folder) + ": cannot be read: " + reason(errno);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // "/x" goes on to "/", and a relative path with no slash left goes on to the current folder.
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) {
      folder = ".";
    } else {
      folder.resize(slash == 0 ? 1 : slash);
    }
  }
}

SaveOutcome SavedFolder::save(std::string_view name, std::string_view contents, bool force,
                              const Parses& parses, std::string& error) const {
  if (const auto problem = nameProblem(name)) {
    error = "the name " + quotedText(name) + " " + *problem;
    return SaveOutcome::failed;
  }
  if (!write_) {
    error = kind_ + "s cannot be written here";
    return SaveOutcome::failed;
  }
  const std::string path = pathOf(name);
  // Without force nothing needs reading first: the writer is told to create only, and so refuses a
  // path that exists.
  if (force) {
    const Read existing = read(name);
    std::string unparsed;
    if (!existing.missing && (!existing.text || !parses(*existing.text, path, unparsed))) {
      error = (existing.text ? unparsed : existing.error) +
              " (not overwritten: fix or remove the file first)";
      return SaveOutcome::failed;
    }
  }
  if (!makeFolders(directory_, privateFrom_, error)) return SaveOutcome::failed;
  if (write_(path, contents, !force, error)) return SaveOutcome::saved;
  // The writer tells only success or failure, so a look at the path decides whether the name was
  // taken. lstat also finds a link to nothing, which stat would report as absent.
  struct stat status {};
  if (!force && ::lstat(path.c_str(), &status) == 0) return SaveOutcome::exists;
  return SaveOutcome::failed;
}

RemoveOutcome SavedFolder::remove(std::string_view name, std::string& error) const {
  const std::string path = pathOf(name);
  struct stat status {};
  // lstat looks at the link itself, so a link to nothing can still be removed.
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return RemoveOutcome::missing;
    error = visibleText(path) + ": cannot be removed: " + reason(errno);
    return RemoveOutcome::failed;
  }
  if (S_ISDIR(status.st_mode)) {
    error = visibleText(path) + ": is a folder, not " + articled(kind_);
    return RemoveOutcome::failed;
  }
  if (retried([&] { return ::unlink(path.c_str()); }) != 0) {
    // Another process may remove the file between lstat and unlink; that counts as finding none.
    if (errno == ENOENT) return RemoveOutcome::missing;
    error = visibleText(path) + ": cannot be removed: " + reason(errno);
    return RemoveOutcome::failed;
  }
  return RemoveOutcome::removed;
}
