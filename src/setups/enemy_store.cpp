#include "setups/enemy_store.h"

#include "setups/enemy_file.h"

EnemyStore::EnemyStore(const std::string& setUpsDirectory, WriteFileFunction write)
    : folder_(joinedPath(setUpsDirectory, "enemies"), std::move(write), "enemy", setUpsDirectory) {}

EnemyStore::Loaded EnemyStore::load(std::string_view name) const {
  Loaded loaded;
  SavedFolder::Read read = folder_.read(name);
  loaded.missing = read.missing;
  loaded.error = std::move(read.error);
  if (!read.text) return loaded;
  EnemyFileParse parse = parseEnemyFile(*read.text, folder_.pathOf(name));
  loaded.enemy = parse.enemy;
  loaded.error = std::move(parse.error);
  return loaded;
}

bool EnemyStore::list(std::vector<Entry>& entries, std::string& error,
                      std::vector<std::string>* skipped) const {
  entries.clear();
  std::vector<std::string> names;
  if (!folder_.names(names, error, skipped)) return false;
  for (const std::string& name : names) {
    Loaded loaded = load(name);
    if (loaded.missing) continue;  // removed meanwhile
    entries.push_back({name, loaded.enemy, std::move(loaded.error)});
  }
  return true;
}

SaveOutcome EnemyStore::save(std::string_view name, const Enemy& enemy, bool force,
                             std::string& error) const {
  const auto parses = [](std::string_view text, const std::string& path, std::string& problem) {
    EnemyFileParse parse = parseEnemyFile(text, path);
    problem = std::move(parse.error);
    return parse.enemy.has_value();
  };
  return folder_.save(name, enemyFileText(enemy), force, parses, error);
}
