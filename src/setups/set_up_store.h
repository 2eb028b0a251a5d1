// The saved set-ups: one file per set-up in one folder, DIR/NAME.toml
// (setups/saved_folder.h, which the saved enemies share).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setups/saved_folder.h"
#include "setups/set_up.h"
#include "setups/set_up_text.h"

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

  const std::string& directory() const { return folder_.directory(); }
  std::string pathOf(std::string_view name) const { return folder_.pathOf(name); }

  struct Loaded {
    std::optional<SetUp> setUp;
    std::vector<WrittenValue> percentValues;  // as SetUpFileParse has them
    bool missing = false;                     // no file of that name (no error then)
    std::string error;                        // unreadable or unparsable: path, line and column
  };
  // `name` must be a good name (setups/set_up_text.h).
  Loaded load(std::string_view name) const;

  struct Entry {
    std::string name;
    std::optional<Mode> mode;  // nothing when the file cannot be read
    std::string error;         // why, then
  };
  // Every set-up of the folder as SavedFolder::names finds them, sorted by
  // name, with `skipped` as it tells them. False (and `error`) when the
  // folder cannot be read.
  bool list(std::vector<Entry>& entries, std::string& error,
            std::vector<std::string>* skipped = nullptr) const;

  // The names of the files DIR/NAME.toml that keep the name rules, sorted
  // as list sorts them, without reading the files; none when the folder
  // cannot be read.
  std::vector<std::string> names() const { return folder_.names(); }

  using SaveOutcome = ::SaveOutcome;
  // As SavedFolder::save: create-only unless `force`, and a file that is not
  // a set-up never overwritten.
  SaveOutcome save(std::string_view name, const SetUp& setUp, bool force, std::string& error) const;

  std::optional<std::string> folderProblem() const { return folder_.folderProblem(); }

  using RemoveOutcome = ::RemoveOutcome;
  RemoveOutcome remove(std::string_view name, std::string& error) const {
    return folder_.remove(name, error);
  }

 private:
  SavedFolder folder_;
};

// What a message adds about `name`, which is not saved in `store`
// (missingNameHint of setups/saved_folder.h over its names).
std::string missingNameHint(const SetUpStore& store, std::string_view name);
