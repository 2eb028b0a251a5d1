/*
 * Runs a command on one saved name in nested steps: onGoodName binds and checks NAME, inStore
 * opens the store, and the command's own action comes last. A fault in either step ends the run
 * with a usage error, so the action gets a name that passed nameProblem and a store that was
 * obtained. The onSavedName overloads differ in the CommandContext member that supplies the store.
 * saveStatus stands apart and turns the outcome of a save into a message and an exit status.
 */
#include "commands/saved_name.h"

#include <memory>

#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

using NameAction = std::function<int(const std::string& name)>;

CommandAction onGoodName(CLI::App& command, CommandContext& context, std::string_view verb,
                         const std::string& footer, NameAction action) {
  auto name = std::make_shared<std::string>();
  // The verb picks the wording: "enemy show" asks for an enemy's name, "show" for a set-up's.
  addNameArgument(command, *name,
                  verb.starts_with("enemy") ? "a saved enemy's name" : "a saved set-up's name");
  command.footer(footer);
  // The verb is copied into a string because the action runs later, when the text behind the view
  // may be gone.
  return [name, &context, verb = std::string(verb), action = std::move(action)] {
    if (const auto problem = nameProblem(*name)) {
      return context.usageError(verb + ": the name " + quotedText(*name) + " " + *problem);
    }
    return action(*name);
  };
}

// `action` on the store `storeOf` gives, once it is known; else its usage
// error.
template <class Store>
NameAction inStore(CommandContext& context,
                   std::optional<Store> (CommandContext::*storeOf)(std::string&) const,
                   std::function<int(const Store&, const std::string&)> action) {
  return [&context, storeOf, action = std::move(action)](const std::string& name) {
    std::string error;
    // The store lives only for this call, so an action must not keep a reference to it.
    const std::optional<Store> store = (context.*storeOf)(error);
    if (!store) return context.usageError(error);
    return action(*store, name);
  };
}

}  // namespace

void addNameArgument(CLI::App& command, std::string& name, const std::string& description) {
  command.add_option("NAME", name, description)->required()->type_name("");
}

CommandAction onSavedName(CLI::App& command, CommandContext& context, std::string_view verb,
                          const std::string& footer, SavedNameAction action) {
  return onGoodName(command, context, verb, footer,
                    inStore(context, &CommandContext::store, action));
}

CommandAction onSavedName(CLI::App& command, CommandContext& context, std::string_view verb,
                          const std::string& footer, SavedEnemyAction action) {
  return onGoodName(command, context, verb, footer,
                    inStore(context, &CommandContext::enemyStore, action));
}

int saveStatus(SaveOutcome outcome, const CommandContext& context, std::string_view verb,
               std::string_view kind, const std::string& name, const std::string& directory,
               const std::function<std::string()>& takenProblem, const std::string& error) {
  const std::string prefix = std::string(verb) + ": ";
  switch (outcome) {
    case SaveOutcome::saved:
      context.savedAs(name);
      return commandSucceeded;
    // takenProblem is called in this case alone, so a caller can put a file read in it at no cost
    // to other outcomes.
    case SaveOutcome::exists:
      // What --force would not replace either is named as it would be.
      if (const std::string problem = takenProblem(); !problem.empty()) {
        return context.failure(prefix + problem +
                               " (not overwritten: fix or remove the file first)");
      }
      // The article follows the first letter: "an enemy", "a set-up".
      return context.failure(prefix + (kind.starts_with('e') ? "an " : "a ") + std::string(kind) +
                             " named " + quotedText(name) + " already exists in " +
                             visibleText(directory) + " (--force replaces it)");
    case SaveOutcome::failed:
      break;
  }
  return context.failure(prefix + error);
}
