// `damage-estimator remove NAME`
#include "commands/commands.h"
#include "commands/saved_name.h"
#include "console/visible_text.h"

// onSavedName checks the name and opens the store, so the action given here deals only with the
// removal itself.
CommandAction defineRemoveCommand(CLI::App& command, CommandContext& context) {
  return onSavedName(command, context, "remove",
                     "Removes the file NAME.toml from the set-ups folder.\n"
                     "Example:\n"
                     "  damage-estimator remove sword\n",
                     [&context](const SetUpStore& store, const std::string& name) {
                       std::string error;
                       // A name that is not there counts as a usage error and gets a hint, while a
                       // removal that fails is reported with the store's own error. That case
                       // leaves the switch for the last return, which gives the action a status on
                       // every path.
                       switch (store.remove(name, error)) {
                         case SetUpStore::RemoveOutcome::removed:
                           return commandSucceeded;
                         case SetUpStore::RemoveOutcome::missing:
                           return context.usageError(
                               "remove: no saved set-up named " + quotedText(name) + " in " +
                               visibleText(store.directory()) + missingNameHint(store, name));
                         case SetUpStore::RemoveOutcome::failed:
                           break;
                       }
                       return context.failure("remove: " + error);
                     });
}
