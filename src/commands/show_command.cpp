// `damage-estimator show NAME`
#include "commands/commands.h"
#include "commands/saved_name.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

CommandAction defineShowCommand(CLI::App& command, CommandContext& context) {
  return onSavedName(
      command, context, "show",
      "Prints NAME=MODE:FIELD=VALUE,... with every field of the mode, 0s included, so\n"
      "that it can be pasted back into a command line; a NAME that the shell would\n"
      "split, expand or run is in single quotes ('it'\\''s').\n"
      "Example:\n"
      "  damage-estimator show sword\n",
      [&context](const SetUpStore& store, const std::string& name) {
        // A load ends in one of three ways. A missing set-up is asked about first, as it is a
        // usage error with a hint; a file that is there but gives no set-up is a failure with the
        // loader's error.
        const SetUpStore::Loaded loaded = store.load(name);
        if (loaded.missing) {
          return context.usageError("show: no saved set-up named " + quotedText(name) + " in " +
                                    visibleText(store.directory()) + missingNameHint(store, name));
        }
        if (!loaded.setUp) return context.failure("show: " + loaded.error);
        // The name is quoted for the shell before it is made fit for the terminal, giving a line
        // such as sword=weapon:str=60 and so on.
        if (!context.writeOutput(context.terminalText(shellWord(name)) + "=" +
                                 inlineText(*loaded.setUp) + "\n")) {
          return context.outputFailed();
        }
        return commandSucceeded;
      });
}
