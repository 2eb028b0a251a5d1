// The saved enemies: one file per enemy, DIR/enemies/NAME.toml, in a folder
// of their own inside the set-ups' folder DIR (setups/set_up_store.h). So
// one --set-ups DIR (or its variables) finds both kinds; an enemy and a
// set-up may share a name, as they are never asked for in the same place;
// and the set-ups' folder, its listing and its files stay as they were.
// The promises are the set-ups' (setups/saved_folder.h): TOML files written
// atomically, create-only unless forced, a file that cannot be read never
// overwritten, names by the same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setups/enemy.h"
#include "setups/saved_folder.h"

class EnemyStore {
 public:
  // The enemies of the set-ups' folder `setUpsDirectory`.
  explicit EnemyStore(const std::string& setUpsDirectory, WriteFileFunction write = {});

  const std::string& directory() const { return folder_.directory(); }  // DIR/enemies
  std::string pathOf(std::string_view name) const { return folder_.pathOf(name); }

  struct Loaded {
    std::optional<Enemy> enemy;
    bool missing = false;  // no file of that name (no error then)
    std::string error;     // unreadable or unparsable: path, line and column
  };
  // `name` must be a good name (setups/set_up_text.h).
  Loaded load(std::string_view name) const;

  struct Entry {
    std::string name;
    std::optional<Enemy> enemy;  // nothing when the file cannot be read
    std::string error;           // why, then
  };
  // The names of the saved enemies, without reading their files (as
  // SetUpStore::names).
  std::vector<std::string> names() const { return folder_.names(); }

  // As SetUpStore::list.
  bool list(std::vector<Entry>& entries, std::string& error,
            std::vector<std::string>* skipped = nullptr) const;

  // As SetUpStore::save; the folder DIR/enemies is made private, and DIR too
  // when this save makes it.
  SaveOutcome save(std::string_view name, const Enemy& enemy, bool force, std::string& error) const;

  RemoveOutcome remove(std::string_view name, std::string& error) const {
    return folder_.remove(name, error);
  }

 private:
  SavedFolder folder_;
};
