#include "setups/enemy_store.h"

#include "setups/enemy_file.h"

namespace {

std::optional<Enemy> parsedEnemy(std::string_view text, const std::string& path,
                                 std::string& error) {
  EnemyFileParse parse = parseEnemyFile(text, path);
  error = std::move(parse.error);
  return parse.enemy;
}

}  // namespace

EnemyStore::EnemyStore(const std::string& setUpsDirectory, WriteFileFunction write)
    : folder_(joinedPath(setUpsDirectory, "enemies"), std::move(write), "enemy", setUpsDirectory) {}

EnemyStore::Loaded EnemyStore::load(std::string_view name) const {
  Loaded loaded;
  loaded.enemy = folder_.load(name, loaded.missing, loaded.error, parsedEnemy);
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
    return parsedEnemy(text, path, problem).has_value();
  };
  return folder_.save(name, enemyFileText(enemy), force, parses, error);
}
