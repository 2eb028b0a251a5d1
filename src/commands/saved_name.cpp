#include "commands/saved_name.h"

#include <memory>

#include "console/visible_text.h"
#include "setups/set_up_text.h"

void addNameArgument(CLI::App& command, std::string& name, const std::string& description) {
  command.add_option("NAME", name, description)->required()->type_name("");
}

CommandAction onSavedName(CLI::App& command, CommandContext& context, std::string_view verb,
                          const std::string& footer, SavedNameAction action) {
  auto name = std::make_shared<std::string>();
  addNameArgument(command, *name, "a saved set-up's name");
  command.footer(footer);
  return [name, &context, verb = std::string(verb), action = std::move(action)] {
    if (const auto problem = nameProblem(*name)) {
      return context.usageError(verb + ": the name " + quotedText(*name) + " " + *problem);
    }
    std::string error;
    const std::optional<SetUpStore> store = context.store(error);
    if (!store) return context.usageError(error);
    return action(*store, *name);
  };
}
