/*
 * Puts the enemy file format on top of SavedFolder: text read from the folder is parsed into an
 * Enemy, and an Enemy is turned into text before it is written. Listing goes through load, so a
 * bad file is reported in the same words by both.
 */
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
  return folder_.listed(
      entries, error, skipped, [&](const std::string& name) { return load(name); },
      [](const std::string& name, Loaded& loaded) {
        return Entry{name, loaded.enemy, std::move(loaded.error)};
      });
}

SaveOutcome EnemyStore::save(std::string_view name, const Enemy& enemy, bool force,
                             std::string& error) const {
  // With force, the folder asks this about the file already there. It needs a yes or no, so the
  // parsed enemy is dropped and its error kept for the message.
  const auto parses = [](std::string_view text, const std::string& path, std::string& problem) {
    return parsedEnemy(text, path, problem).has_value();
  };
  return folder_.save(name, enemyFileText(enemy), force, parses, error);
}
