/*
 * Turns one argument into a named enemy: inline text is parsed on the spot, and anything else must
 * pass the name rules before the store is asked for it.
 */
#include "setups/resolve_enemy.h"

#include "console/visible_text.h"
#include "setups/set_up_text.h"

std::optional<NamedEnemy> resolveEnemy(std::string_view argument, const EnemyStore& store,
                                       std::string& error) {
  if (isInlineEnemy(argument)) return parseInlineEnemy(argument, error);
  const std::string prefix = "enemy " + quotedText(argument) + ": ";
  // Checked before load, which requires a good name and builds a path from it.
  if (const auto problem = nameProblem(argument)) {
    error = prefix + "not an enemy (write ac=N,hp=N) and not a name: it " + *problem;
    return std::nullopt;
  }
  EnemyStore::Loaded loaded = store.load(argument);
  if (loaded.missing) {
    error = prefix + "no saved enemy of that name in " + visibleText(store.directory()) +
            missingNameHint(store.names(), argument);
    return std::nullopt;
  }
  if (!loaded.enemy) {
    error = prefix + loaded.error;
    return std::nullopt;
  }
  return NamedEnemy{std::string(argument), *loaded.enemy};
}
