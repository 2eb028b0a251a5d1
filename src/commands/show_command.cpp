// `damage-estimator show NAME`
#include <memory>

#include "commands/commands.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

CommandAction defineShowCommand(CLI::App& command, CommandContext& context) {
  auto name = std::make_shared<std::string>();
  command.add_option("NAME", *name, "a saved set-up's name")->required()->type_name("");
  command.footer(
      "Prints NAME=MODE:FIELD=VALUE,... with every field of the mode, 0s included, so\n"
      "that it can be pasted back into a command line; a NAME that the shell would\n"
      "split, expand or run is in single quotes ('it'\\''s').\n"
      "Example:\n"
      "  damage-estimator show sword\n");
  return [name, &context] {
    if (const auto problem = nameProblem(*name)) {
      return context.usageError("show: the name " + quotedText(*name) + " " + *problem);
    }
    std::string error;
    const std::optional<SetUpStore> store = context.store(error);
    if (!store) return context.usageError(error);
    const SetUpStore::Loaded loaded = store->load(*name);
    if (loaded.missing) {
      return context.usageError("show: no saved set-up named " + quotedText(*name) + " in " +
                                visibleText(store->directory()));
    }
    if (!loaded.setUp) return context.failure("show: " + loaded.error);
    if (!context.writeOutput(context.terminalText(shellWord(*name)) + "=" +
                             inlineText(*loaded.setUp) + "\n")) {
      return context.outputFailed();
    }
    return commandSucceeded;
  };
}
