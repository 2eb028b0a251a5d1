#include "setups/set_up_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/suggestions.h"
#include "console/visible_text.h"
#include "setups/set_up_file.h"
#include "setups/set_up_text.h"

namespace {

// A set-up file is a few hundred bytes; anything far larger is not one.
constexpr off_t largestFile = 1 << 20;

std::string reason(int error) { return std::strerror(error); }

// The call made again for as long as a signal interrupts it.
template <class Call>
int retried(Call call) {
  for (;;) {
    const int result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

bool madeOrThere(const std::string& folder, mode_t mode) {
  return retried([&] { return ::mkdir(folder.c_str(), mode); }) == 0 || errno == EEXIST;
}

std::string nonEmpty(const char* value) { return value != nullptr ? value : ""; }

std::string joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path.append(name);
  return path;
}

// mkdir -p, the last folder private to its owner.
bool makeFolders(const std::string& folder, std::string& error) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return true;
    error = visibleText(folder) + ": is not a folder";
    return false;
  }
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    const std::string parent = folder.substr(0, slash);
    if (!madeOrThere(parent, 0777)) {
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
std::optional<std::string> readWhole(const std::string& path, bool& missing, std::string& error) {
  // Never opened unless it is a regular file: opening a device can act (a
  // tape rewinds, a terminal becomes the controlling one), and a FIFO's
  // writer would take the open for a reader. fstat below checks again what
  // was opened.
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    error = visibleText(path) + ": is not a regular file";
    return std::nullopt;
  }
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
    error = visibleText(path) + ": is too large for a set-up";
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
      if (got == 0) {
        contents = std::move(bytes);
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (bytes.size() > static_cast<std::size_t>(largestFile)) {
        error = visibleText(path) + ": is too large for a set-up";
        break;
      }
    }
  }
  ::close(fd);
  return contents;
}

}  // namespace

std::optional<std::string> setUpsDirectory(const std::optional<std::string>& option,
                                           const EnvironmentLookup& lookup, std::string& error) {
  if (option) {
    if (option->empty()) {
      error = "--set-ups needs a folder";
      return std::nullopt;
    }
    return *option;
  }
  const auto variable = [&](const char* name) { return lookup ? nonEmpty(lookup(name)) : ""; };
  if (std::string own = variable("DAMAGE_ESTIMATOR_SET_UPS"); !own.empty()) return own;
  if (const std::string config = variable("XDG_CONFIG_HOME"); config.starts_with('/')) {
    return joined(config, "damage-estimator");
  }
  if (const std::string home = variable("HOME"); !home.empty()) {
    return joined(joined(home, ".config"), "damage-estimator");
  }
  error =
      "no folder for the saved set-ups: HOME is not set (give --set-ups DIR or set "
      "DAMAGE_ESTIMATOR_SET_UPS)";
  return std::nullopt;
}

SetUpStore::SetUpStore(std::string directory, WriteFileFunction write)
    : directory_(std::move(directory)), write_(std::move(write)) {}

std::string SetUpStore::pathOf(std::string_view name) const {
  return joined(directory_, std::string(name) + ".toml");
}

SetUpStore::Loaded SetUpStore::load(std::string_view name) const {
  Loaded loaded;
  const std::string path = pathOf(name);
  const std::optional<std::string> text = readWhole(path, loaded.missing, loaded.error);
  if (!text) return loaded;
  SetUpFileParse parse = parseSetUpFile(*text, path);
  loaded.setUp = parse.setUp;
  loaded.error = std::move(parse.error);
  return loaded;
}

bool SetUpStore::fileNames(std::vector<std::string>& names, std::vector<std::string>& badNames,
                           std::string& error) const {
  DIR* folder = ::opendir(directory_.c_str());
  if (folder == nullptr) {
    if (errno == ENOENT) return true;
    error = visibleText(directory_) + ": cannot be read: " + reason(errno);
    return false;
  }
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view file = entry->d_name;
    if (!file.ends_with(".toml") || file.starts_with('.')) continue;
    file.remove_suffix(5);
    (isGoodName(file) ? names : badNames).emplace_back(file);
  }
  ::closedir(folder);
  std::sort(names.begin(), names.end());
  std::sort(badNames.begin(), badNames.end());
  return true;
}

std::vector<std::string> SetUpStore::names() const {
  std::vector<std::string> names;
  std::vector<std::string> badNames;
  std::string error;
  (void)fileNames(names, badNames, error);
  return names;
}

std::string missingNameHint(const SetUpStore& store, std::string_view name) {
  constexpr std::size_t mostListed = 10;
  const std::vector<std::string> saved = store.names();
  const std::vector<std::string> close = closeNames(name, saved);
  std::vector<std::string> shown;
  for (const std::string& n : close.empty() ? saved : close) {
    if (shown.size() == mostListed) break;
    shown.push_back(visibleText(shellWord(n)));
  }
  if (shown.empty()) return {};
  if (!close.empty()) return " (" + didYouMeanText(shown) + ")";
  if (saved.size() > shown.size()) {
    shown.push_back(std::to_string(saved.size() - shown.size()) + " more");
  }
  return " (saved there: " + nameList(shown) + ")";
}

bool SetUpStore::list(std::vector<Entry>& entries, std::string& error,
                      std::vector<std::string>* skipped) const {
  entries.clear();
  if (skipped != nullptr) skipped->clear();
  std::vector<std::string> names;
  std::vector<std::string> badNames;
  if (!fileNames(names, badNames, error)) return false;
  if (skipped != nullptr) {
    for (const std::string& name : badNames) {
      skipped->push_back(visibleText(pathOf(name)) + ": skipped: the name " + *nameProblem(name));
    }
  }
  for (const std::string& name : names) {
    Loaded loaded = load(name);
    if (loaded.missing) continue;  // removed meanwhile
    Entry entry;
    entry.name = name;
    if (loaded.setUp) entry.mode = loaded.setUp->mode;
    entry.error = std::move(loaded.error);
    entries.push_back(std::move(entry));
  }
  return true;
}

std::optional<std::string> SetUpStore::folderProblem() const {
  std::string folder = directory_;
  for (;;) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return visibleText(folder) + ": is not a folder";
      if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return visibleText(folder) + ": cannot be written: " + reason(errno);
      }
      return std::nullopt;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
      return visibleText(folder) + ": cannot be read: " + reason(errno);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) {
      folder = ".";
    } else {
      folder.resize(slash == 0 ? 1 : slash);
    }
  }
}

SetUpStore::SaveOutcome SetUpStore::save(std::string_view name, const SetUp& setUp, bool force,
                                         std::string& error) const {
  if (const auto problem = nameProblem(name)) {
    error = "the name " + quotedText(name) + " " + *problem;
    return SaveOutcome::failed;
  }
  if (!write_) {
    error = "set-ups cannot be written here";
    return SaveOutcome::failed;
  }
  const std::string path = pathOf(name);
  if (force) {
    const Loaded existing = load(name);
    if (!existing.missing && !existing.setUp) {
      error = existing.error + " (not overwritten: fix or remove the file first)";
      return SaveOutcome::failed;
    }
  }
  if (!makeFolders(directory_, error)) return SaveOutcome::failed;
  if (write_(path, setUpFileText(setUp), !force, error)) return SaveOutcome::saved;
  struct stat status {};
  if (!force && ::lstat(path.c_str(), &status) == 0) return SaveOutcome::exists;
  return SaveOutcome::failed;
}

SetUpStore::RemoveOutcome SetUpStore::remove(std::string_view name, std::string& error) const {
  const std::string path = pathOf(name);
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return RemoveOutcome::missing;
    error = visibleText(path) + ": cannot be removed: " + reason(errno);
    return RemoveOutcome::failed;
  }
  if (S_ISDIR(status.st_mode)) {
    error = visibleText(path) + ": is a folder, not a set-up";
    return RemoveOutcome::failed;
  }
  if (retried([&] { return ::unlink(path.c_str()); }) != 0) {
    if (errno == ENOENT) return RemoveOutcome::missing;
    error = visibleText(path) + ": cannot be removed: " + reason(errno);
    return RemoveOutcome::failed;
  }
  return RemoveOutcome::removed;
}
