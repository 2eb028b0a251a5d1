// `damage-estimator list`
#include "commands/commands.h"

// The rows are gathered in full and written before any complaint about a single file, so one
// unreadable set-up hides none of the others.
CommandAction defineListCommand(CLI::App& command, CommandContext& context) {
  command.footer(
      "Prints NAME, a tab and MODE for each saved set-up, sorted by name; a file that\n"
      "cannot be read is named on standard error (status 1) and listed with mode '-',\n"
      "and a NAME.toml whose name breaks the rules for names is named there and not\n"
      "listed (status 1).\n"
      "Example:\n"
      "  damage-estimator list --set-ups ~/builds\n");
  return [&context] {
    std::string error;
    const std::optional<SetUpStore> store = context.store(error);
    if (!store) return context.usageError(error);
    std::vector<SetUpStore::Entry> entries;
    std::vector<std::string> skipped;
    // A false return means no listing at all; files left out for their names only add a message to
    // skipped.
    if (!store->list(entries, error, &skipped)) return context.failure("list: " + error);
    std::string text;
    bool broken = false;
    for (const SetUpStore::Entry& entry : entries) {
      text += context.terminalText(entry.name);
      text += '\t';
      text += entry.mode ? std::string(modeName(*entry.mode)) : std::string("-");
      text += '\n';
      // An entry without a mode still gets its row, such as "sword", a tab and "-", but one of
      // them is enough to fail the command.
      broken = broken || !entry.mode;
    }
    if (!context.writeOutput(text)) return context.outputFailed();
    for (const SetUpStore::Entry& entry : entries) {
      // The status is dropped because the return below settles it once for all messages.
      if (!entry.mode) (void)context.failure("list: " + entry.error);
    }
    for (const std::string& message : skipped) (void)context.failure("list: " + message);
    return broken || !skipped.empty() ? commandFailed : commandSucceeded;
  };
}
