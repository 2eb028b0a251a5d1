// `damage-estimator enemy save NAME ENEMY [--force]`, `enemy list`,
// `enemy show NAME`, `enemy remove NAME`: the saved enemies, kept as the
// set-ups are kept (save, list, show, remove) in the folder "enemies" of the
// set-ups' folder.
#include <memory>

#include "commands/commands.h"
#include "commands/saved_name.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

// Adds a second level of subcommands under enemy, for keeping, listing, printing and removing
// enemies in an EnemyStore. defineEnemyCommand goes through the table enemySubcommands, makes a
// parser for each row and keeps it beside the action its definer returns; after the parse it runs
// the action whose parser was used. Save and list open the store inside their actions, while show
// and remove are handed one by onSavedName. A name that is not there is a usage error, a file that
// cannot be read or removed a failure.
struct EnemySaveOptions {
  std::string name;
  std::string enemy;
  bool force = false;
};

CommandAction defineEnemySave(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<EnemySaveOptions>();
  addNameArgument(command, options->name, "the name to keep it under");
  command.add_option("ENEMY", options->enemy, "ac=N[,hp=N] or a saved enemy's name")
      ->required()
      ->type_name("");
  // With the override disabled, CLI11 refuses --force=false, so giving the flag can only mean yes.
  command.add_flag("--force", options->force, "replace an enemy saved under NAME before")
      ->disable_flag_override();
  command.footer(
      "Saves the enemy's armour class (ac) and, where given, its hit points (hp) as\n"
      "the file NAME.toml in the folder \"enemies\" of the set-ups folder; a name\n"
      "already taken is kept unless --force.\n"
      "Example:\n"
      "  damage-estimator enemy save troll ac=40,hp=800\n");
  return [options, &context] {
    // The name is checked before the enemy is looked up or the store opened, so a bad name is
    // reported first.
    if (const auto problem = nameProblem(options->name)) {
      return context.usageError("enemy save: the name " + quotedText(options->name) + " " +
                                *problem);
    }
    // ENEMY may be a saved name, and then its figures are copied: enemy save boss troll stores
    // what troll is now, and a later change to troll does not reach boss.
    const std::optional<NamedEnemy> enemy = context.enemy(options->enemy);
    if (!enemy) return commandUsageError;
    std::string error;
    const std::optional<EnemyStore> store = context.enemyStore(error);
    if (!store) return context.usageError(error);
    const SaveOutcome outcome = store->save(options->name, enemy->enemy, options->force, error);
    return saveStatus(
        outcome, context, "enemy save", "enemy", options->name, store->directory(),
        [&] {
          // Gives the reason a file already under this name cannot be read, and an empty string
          // when it reads well or is not there. As a callback it loads the file only if saveStatus
          // asks.
          const EnemyStore::Loaded taken = store->load(options->name);
          return !taken.enemy && !taken.missing ? taken.error : std::string();
        },
        error);
  };
}

CommandAction defineEnemyList(CLI::App& command, CommandContext& context) {
  command.footer(
      "Prints NAME, a tab and the enemy (ac=N,hp=N) for each saved enemy, sorted by\n"
      "name; a file that cannot be read is named on standard error (status 1) and\n"
      "listed as '-', and a NAME.toml whose name breaks the rules for names is named\n"
      "there and not listed (status 1).\n"
      "Example:\n"
      "  damage-estimator enemy list\n");
  return [&context] {
    std::string error;
    const std::optional<EnemyStore> store = context.enemyStore(error);
    if (!store) return context.usageError(error);
    std::vector<EnemyStore::Entry> entries;
    std::vector<std::string> skipped;
    // A false result means the listing as a whole failed and nothing is printed. Trouble with
    // single files comes back in the entries or in skipped, and the rest is still listed.
    if (!store->list(entries, error, &skipped)) return context.failure("enemy list: " + error);
    std::string text;
    bool broken = false;
    for (const EnemyStore::Entry& entry : entries) {
      text += context.terminalText(entry.name) + '\t' +
              (entry.enemy ? enemyText(*entry.enemy) : std::string("-")) + '\n';
      // One unreadable entry is enough to change the status at the end, but the loop goes on so
      // that later entries are still printed.
      broken = broken || !entry.enemy;
    }
    // The whole list is written before the first complaint, so bad files do not keep the readable
    // ones from standard output. If the writing itself fails, that is the only thing reported.
    if (!context.writeOutput(text)) return context.outputFailed();
    for (const EnemyStore::Entry& entry : entries) {
      if (!entry.enemy) (void)context.failure("enemy list: " + entry.error);
    }
    for (const std::string& message : skipped) (void)context.failure("enemy list: " + message);
    return broken || !skipped.empty() ? commandFailed : commandSucceeded;
  };
}

// Shared by show and remove so that both word a missing name alike. The names now in the store are
// read for the hint, so this is worth calling only once the name is known to be missing.
std::string missingEnemy(std::string_view verb, const std::string& name, const EnemyStore& store) {
  return std::string(verb) + ": no saved enemy named " + quotedText(name) + " in " +
         visibleText(store.directory()) + missingNameHint(store.names(), name);
}

CommandAction defineEnemyShow(CLI::App& command, CommandContext& context) {
  return onSavedName(
      command, context, "enemy show",
      "Prints NAME=ac=N,hp=N, which --enemy and --vs take as it is (a NAME that the\n"
      "shell would split, expand or run is in single quotes).\n"
      "Example:\n"
      "  damage-estimator enemy show troll\n",
      SavedEnemyAction([&context](const EnemyStore& store, const std::string& name) {
        const EnemyStore::Loaded loaded = store.load(name);
        // Missing has to be tested before the empty enemy, since a missing file has no enemy
        // either and would otherwise be reported as unreadable, with status 1 instead of 2.
        if (loaded.missing) return context.usageError(missingEnemy("enemy show", name, store));
        if (!loaded.enemy) return context.failure("enemy show: " + loaded.error);
        // Only the name goes through shellWord; the equals sign and the enemy's text follow
        // outside any quotes, and the shell joins the parts into one argument.
        if (!context.writeOutput(context.terminalText(shellWord(name)) + "=" +
                                 enemyText(*loaded.enemy) + "\n")) {
          return context.outputFailed();
        }
        return commandSucceeded;
      }));
}

CommandAction defineEnemyRemove(CLI::App& command, CommandContext& context) {
  return onSavedName(command, context, "enemy remove",
                     "Removes the file NAME.toml from the enemies' folder.\n"
                     "Example:\n"
                     "  damage-estimator enemy remove troll\n",
                     SavedEnemyAction([&context](const EnemyStore& store, const std::string& name) {
                       std::string error;
                       // Success and a missing name return from inside the switch. Only a failed
                       // removal leaves it, to be reported below with the text that remove put in
                       // error.
                       switch (store.remove(name, error)) {
                         case RemoveOutcome::removed:
                           return commandSucceeded;
                         case RemoveOutcome::missing:
                           return context.usageError(missingEnemy("enemy remove", name, store));
                         case RemoveOutcome::failed:
                           break;
                       }
                       return context.failure("enemy remove: " + error);
                     }));
}

// A row holds all that defineEnemyCommand needs to add a subcommand; define has the same signature
// as the definers of the top level.
struct EnemySubcommand {
  const char* name;
  const char* description;
  CommandDefiner define;
};

// Rows are added to the parser in this order. A new subcommand needs a definer and a row, and also
// its name in the usage error of defineEnemyCommand, which is written out by hand.
constexpr EnemySubcommand enemySubcommands[] = {
    {"save", "Keep an enemy under a name.", &defineEnemySave},
    {"list", "The saved enemies, one per line: name and enemy.", &defineEnemyList},
    {"show", "A saved enemy in the form --enemy takes.", &defineEnemyShow},
    {"remove", "Forget a saved enemy.", &defineEnemyRemove},
};

}  // namespace

CommandAction defineEnemyCommand(CLI::App& command, CommandContext& context) {
  // --set-ups (the parent's) is taken after the subcommand too.
  command.fallthrough();
  // The parsers belong to command and are only pointed to here, so command must outlive the
  // returned action. The action takes its own copy of this vector, which keeps the inner actions
  // and their options alive.
  std::vector<std::pair<CLI::App*, CommandAction>> actions;
  for (const EnemySubcommand& sub : enemySubcommands) {
    CLI::App* app = command.add_subcommand(sub.name, sub.description);
    actions.emplace_back(app, sub.define(*app, context));
  }
  command.footer(
      "An enemy is an armour class and, where known, hit points: ac=40,hp=800.\n"
      "Every command that works out figures takes one with --enemy NAME or --enemy\n"
      "ac=N,hp=N, in place of each set-up's own ac; compare --vs takes up to 8.\n"
      "Example:\n"
      "  damage-estimator enemy save troll ac=40,hp=800\n"
      "  damage-estimator compare sword axe --enemy troll\n");
  return [actions, &context] {
    for (const auto& [app, action] : actions) {
      // A bare "enemy" leaves every parser unused, so the loop ends without a return and the usage
      // error follows.
      if (app->parsed()) return action();
    }
    return context.usageError("enemy: save, list, show or remove must follow");
  };
}
