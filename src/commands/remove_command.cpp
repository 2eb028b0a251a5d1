// `damage-estimator remove NAME`
#include <memory>

#include "commands/commands.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

CommandAction defineRemoveCommand(CLI::App& command, CommandContext& context) {
  auto name = std::make_shared<std::string>();
  command.add_option("NAME", *name, "a saved set-up's name")->required()->type_name("");
  command.footer(
      "Removes the file NAME.toml from the set-ups folder.\n"
      "Example:\n"
      "  damage-estimator remove sword\n");
  return [name, &context] {
    if (const auto problem = nameProblem(*name)) {
      return context.usageError("remove: the name " + quotedText(*name) + " " + *problem);
    }
    std::string error;
    const std::optional<SetUpStore> store = context.store(error);
    if (!store) return context.usageError(error);
    switch (store->remove(*name, error)) {
      case SetUpStore::RemoveOutcome::removed:
        return commandSucceeded;
      case SetUpStore::RemoveOutcome::missing:
        return context.usageError("remove: no saved set-up named " + quotedText(*name) + " in " +
                                  visibleText(store->directory()));
      case SetUpStore::RemoveOutcome::failed:
        break;
    }
    return context.failure("remove: " + error);
  };
}
