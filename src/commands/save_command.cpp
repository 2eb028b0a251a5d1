// `damage-estimator save NAME SET-UP [--force]`
#include <memory>

#include "commands/commands.h"
#include "commands/saved_name.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

struct SaveOptions {
  std::string name;
  std::string setUp;
  bool force = false;
};

}  // namespace

CommandAction defineSaveCommand(CLI::App& command, CommandContext& context) {
  // Shared with the action, because parsing fills the options after this function has returned.
  auto options = std::make_shared<SaveOptions>();
  addNameArgument(command, options->name, "the name to keep it under");
  command.add_option("SET-UP", options->setUp, "MODE:FIELD=VALUE,... or a saved set-up's name")
      ->required()
      ->type_name("");
  // Without the override, --force=false is refused instead of being read as a value.
  command.add_flag("--force", options->force, "replace a set-up saved under NAME before")
      ->disable_flag_override();
  command.footer(
      "Saves the set-up as the file NAME.toml in the set-ups folder (see\n"
      "damage-estimator --help); a name already taken is kept unless --force.\n"
      "Example:\n"
      "  damage-estimator save sword weapon:str=60,min=10,max=25,req-str=20,ac=30\n");
  return [options, &context] {
    // The name is judged before the set-up is read or the folder opened, so a bad name touches
    // neither.
    if (const auto problem = nameProblem(options->name)) {
      return context.usageError("save: the name " + quotedText(options->name) + " " + *problem);
    }
    // A span of one over the single argument, so SET-UP goes through the same reading as the lists
    // of other commands.
    const std::optional<std::vector<NamedSetUp>> setUps =
        context.setUps(std::span<const std::string>(&options->setUp, 1));
    if (!setUps) return commandUsageError;
    std::string error;
    const std::optional<SetUpStore> store = context.store(error);
    if (!store) return context.usageError(error);
    const SaveOutcome outcome =
        store->save(options->name, setUps->front().setUp, options->force, error);
    return saveStatus(
        outcome, context, "save", "set-up", options->name, store->directory(),
        [&] {
          // Loads the file in the way to learn whether it can be read. The result is empty when it
          // can, and also when the file has gone since the save was turned down.
          const SetUpStore::Loaded taken = store->load(options->name);
          return !taken.setUp && !taken.missing ? taken.error : std::string();
        },
        error);
  };
}
