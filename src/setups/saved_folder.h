// A folder of things kept under a name, one file DIR/NAME.toml each (the
// set-ups, the enemies), so that saving one never rewrites another or drops
// what somebody wrote in it. What the kinds share is here, as text: each
// kind's store (setups/set_up_store.h, setups/enemy_store.h) reads and
// writes its own values through it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Writes `contents` to `path` as one atomic replacement; with `createOnly`
// it fails (and says "already exists" in `error`) when the path exists.
// The program hands in the host's atomic writer; tests may hand in others.
using WriteFileFunction = std::function<bool(const std::string& path, std::string_view contents,
                                             bool createOnly, std::string& error)>;

// FOLDER/NAME, with one slash between them.
std::string joinedPath(const std::string& folder, std::string_view name);

enum class SaveOutcome { saved, exists, failed };
enum class RemoveOutcome { removed, missing, failed };

class SavedFolder {
 public:
  // `kind` names what the files hold in messages ("set-up", "enemy"). A
  // save makes the folders it needs, those from `privateFrom` (a folder of
  // the directory's path; the directory itself unless given) down private
  // to their owner.
  SavedFolder(std::string directory, WriteFileFunction write, std::string_view kind,
              std::optional<std::string> privateFrom = std::nullopt);

  const std::string& directory() const { return directory_; }
  std::string pathOf(std::string_view name) const;  // DIR/NAME.toml

  struct Read {
    std::optional<std::string> text;
    bool missing = false;  // no file of that name (no error then)
    std::string error;     // unreadable: "PATH: why"
  };
  // The whole file; `name` must be a good name (setups/set_up_text.h). What
  // is not a regular file is refused without being opened; a link to
  // nothing is not missing but an error.
  Read read(std::string_view name) const;

  // The good names of the files DIR/NAME.toml, sorted byte for byte; a file
  // whose NAME breaks the name rules is not listed but told in `skipped`
  // ("PATH: skipped: the name starts with '-'"), sorted too; hidden files
  // and files not ending in ".toml" are passed over. A folder that does not
  // exist holds none. False (and `error`) when the folder cannot be read.
  bool names(std::vector<std::string>& names, std::string& error,
             std::vector<std::string>* skipped) const;
  // The same names without a word of what cannot be read: none then.
  std::vector<std::string> names() const;

  // The value held in NAME's file: `parse(text, path, error)` gives it, or
  // nothing and `error` (PATH:LINE:COLUMN: what is wrong); nothing and
  // `missing` or the read's `error` where there is no text to parse.
  template <class Parse>
  auto load(std::string_view name, bool& missing, std::string& error, const Parse& parse) const {
    Read file = read(name);
    missing = file.missing;
    error = std::move(file.error);
    using Value = decltype(parse(std::string_view(), std::string(), error));
    return file.text ? parse(*file.text, pathOf(name), error) : Value();
  }

  // Every file of names(): `load(name)` (a store's own load, with its
  // `missing` and `error`) read in turn, a file removed meanwhile passed
  // over, the rest kept as `entry(name, loaded)` makes them.
  template <class Entry, class Load, class MakeEntry>
  bool listed(std::vector<Entry>& entries, std::string& error, std::vector<std::string>* skipped,
              const Load& load, const MakeEntry& entry) const {
    entries.clear();
    std::vector<std::string> found;
    if (!names(found, error, skipped)) return false;
    for (const std::string& name : found) {
      auto loaded = load(name);
      if (loaded.missing) continue;  // removed meanwhile
      entries.push_back(entry(name, loaded));
    }
    return true;
  }

  // Whether the text of a file already there holds a value of the kind;
  // else false with `error` ("PATH:LINE:COLUMN: what is wrong").
  using Parses =
      std::function<bool(std::string_view text, const std::string& path, std::string& error)>;

  // Creates the folder when needed (as the constructor says) and writes
  // `contents` as NAME.toml. Without `force` a name already taken is left
  // alone ("exists"); two saves of one new name at once: exactly one is
  // "saved". With `force` the file is replaced whole, except a file that
  // `parses` refuses, which is never overwritten ("failed", and `error`
  // says why).
  SaveOutcome save(std::string_view name, std::string_view contents, bool force,
                   const Parses& parses, std::string& error) const;

  // Why a save could not create or write the folder now, or nothing: the
  // folder, or the nearest of its parents that exists, is not a folder or
  // may not be written. ("PATH: is not a folder", ...) A save may still
  // fail later (a full disk); this only spares typing answers for nothing.
  std::optional<std::string> folderProblem() const;

  // Removes the file (a link itself, not what it points to); never a folder.
  RemoveOutcome remove(std::string_view name, std::string& error) const;

 private:
  std::string directory_;
  WriteFileFunction write_;
  std::string kind_;
  std::string privateFrom_;
};

// What a message adds about `name`, which is not among the `saved` names of
// a folder: those close to it (" (did you mean sword?)"), else the saved
// names (" (saved there: axe, bow and sword)", at most 10 and how many
// more), each as a shell takes it (setups/set_up_text.h, shellWord);
// nothing when none is saved there.
std::string missingNameHint(std::span<const std::string> saved, std::string_view name);
