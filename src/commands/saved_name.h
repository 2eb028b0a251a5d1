// The NAME of save, show and remove: a saved set-up's name on the command
// line, checked by the name rules before its folder is opened.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commands/cli.h"
#include "commands/commands.h"

// The required positional NAME, bound to `name`.
void addNameArgument(CLI::App& command, std::string& name, const std::string& description);

// What a command on one saved set-up does with the store and the name.
using SavedNameAction = std::function<int(const SetUpStore& store, const std::string& name)>;

// A command on NAME, a saved set-up's name (show, remove): the positional
// and `footer` on `command`, and the action that runs `action` once the
// name keeps the name rules and the folder is known; a usage error
// naming `verb` otherwise.
CommandAction onSavedName(CLI::App& command, CommandContext& context, std::string_view verb,
                          const std::string& footer, SavedNameAction action);
