// The saved set-ups: one file per set-up in one folder, DIR/NAME.toml, so
// that saving one never rewrites another or drops what somebody wrote in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setups/set_up.h"

// Writes `contents` to `path` as one atomic replacement; with `createOnly`
// it fails (and says "already exists" in `error`) when the path exists.
// The program hands in the host's atomic writer; tests may hand in others.
using WriteFileFunction = std::function<bool(const std::string& path, std::string_view contents,
                                             bool createOnly, std::string& error)>;

// getenv, or a table in tests.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Where the set-ups live: `option` (--set-ups DIR), else
// $DAMAGE_ESTIMATOR_SET_UPS, else $XDG_CONFIG_HOME/damage-estimator (an
// absolute XDG_CONFIG_HOME only), else $HOME/.config/damage-estimator. Empty
// variables count as unset. Nothing when none of these is usable; `error`
// then says so.
std::optional<std::string> setUpsDirectory(const std::optional<std::string>& option,
                                           const EnvironmentLookup& lookup, std::string& error);

class SetUpStore {
 public:
  explicit SetUpStore(std::string directory, WriteFileFunction write = {});

  const std::string& directory() const { return directory_; }
  std::string pathOf(std::string_view name) const;  // DIR/NAME.toml

  struct Loaded {
    std::optional<SetUp> setUp;
    bool missing = false;  // no file of that name (no error then)
    std::string error;     // unreadable or unparsable: path, line and column
  };
  // `name` must be a good name (setups/set_up_text.h).
  Loaded load(std::string_view name) const;

  struct Entry {
    std::string name;
    std::optional<Mode> mode;  // nothing when the file cannot be read
    std::string error;         // why, then
  };
  // The files DIR/NAME.toml whose NAME is a good name, sorted by name byte
  // for byte. A file DIR/NAME.toml whose NAME breaks the name rules is not
  // listed but told in `skipped` ("PATH: skipped: the name starts with
  // '-'", outside text shown visibly), sorted too, so that a file somebody
  // wrote does not vanish without a word; hidden files (".NAME.toml") and
  // files not ending in ".toml" are not set-ups and are passed over. A
  // folder that does not exist holds no set-ups. False (and `error`) when the
  // folder cannot be read.
  bool list(std::vector<Entry>& entries, std::string& error,
            std::vector<std::string>* skipped = nullptr) const;

  // The names of the files DIR/NAME.toml that keep the name rules, sorted
  // as list sorts them, without reading the files; none when the folder
  // cannot be read.
  std::vector<std::string> names() const;

  enum class SaveOutcome { saved, exists, failed };
  // Creates the folder when needed (the last one with mode 0700). Without
  // `force` a name already taken is left alone ("exists"); two saves of one
  // new name at once: exactly one is "saved". With `force` the file is
  // replaced whole, except a file that cannot be parsed, which is never
  // overwritten ("failed", and `error` says why).
  SaveOutcome save(std::string_view name, const SetUp& setUp, bool force, std::string& error) const;

  // Why a save could not create or write the folder now, or nothing: the
  // folder, or the nearest of its parents that exists, is not a folder or
  // may not be written. ("PATH: is not a folder", ...) A save may still
  // fail later (a full disk); this only spares typing answers for nothing.
  std::optional<std::string> folderProblem() const;

  enum class RemoveOutcome { removed, missing, failed };
  // Removes the file (a link itself, not what it points to); never a folder.
  RemoveOutcome remove(std::string_view name, std::string& error) const;

 private:
  bool fileNames(std::vector<std::string>& names, std::vector<std::string>& badNames,
                 std::string& error) const;

  std::string directory_;
  WriteFileFunction write_;
};

// What a message adds about `name`, which is not saved in `store`: the saved
// names close to it (" (did you mean sword?)"), else the saved names
// (" (saved there: axe, bow and sword)", at most 10 and how many more), each
// as a shell takes it (setups/set_up_text.h, shellWord); nothing when none
// is saved there.
std::string missingNameHint(const SetUpStore& store, std::string_view name);
