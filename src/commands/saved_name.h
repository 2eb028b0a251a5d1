// The NAME of save, show and remove, of set-ups and of enemies alike: a saved
// name on the command line, checked by the name rules before its folder is
// opened, and what a save of it tells.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commands/cli.h"
#include "commands/commands.h"

// The required positional NAME, bound to `name`.
void addNameArgument(CLI::App& command, std::string& name, const std::string& description);

// What a command on one saved set-up (or enemy) does with its store and the
// name.
using SavedNameAction = std::function<int(const SetUpStore& store, const std::string& name)>;
using SavedEnemyAction = std::function<int(const EnemyStore& store, const std::string& name)>;

// A command on NAME, a saved set-up's name (show, remove) or a saved enemy's
// (enemy show, enemy remove): the positional and `footer` on `command`, and
// the action that runs `action` once the name keeps the name rules and the
// folder is known; a usage error naming `verb` otherwise.
CommandAction onSavedName(CLI::App& command, CommandContext& context, std::string_view verb,
                          const std::string& footer, SavedNameAction action);
CommandAction onSavedName(CLI::App& command, CommandContext& context, std::string_view verb,
                          const std::string& footer, SavedEnemyAction action);

// The status of a save of `name` and its message: "Saved as NAME" on
// standard error when saved (CommandContext::savedAs); a name
// taken, as it is taken (`takenProblem`: why the file there cannot be read,
// if it cannot, which --force would not replace either); else `error`.
// `kind` and `directory` name the store ("set-up", "enemy").
int saveStatus(SaveOutcome outcome, const CommandContext& context, std::string_view verb,
               std::string_view kind, const std::string& name, const std::string& directory,
               const std::function<std::string()>& takenProblem, const std::string& error);
