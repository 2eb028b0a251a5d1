// The subcommands. Each lives in a file of its own (NAME_command.cpp) and
// provides one definer; command_line_dispatch.cpp holds their table and
// runCommandLine, and only wires them together.
//
// A definer declares the subcommand's options and positionals on `command`
// (created by the dispatcher with its name, description and the shared
// --set-ups and --help options) and returns the action to run after a
// successful parse. The action returns the exit status; usage errors found
// after the parse go through context.usageError (status 2), other failures
// through context.failure (status 1). Values the definer binds to options
// must outlive the definer: keep them in a shared_ptr captured by the action.
//
// An action that works out figures reads its options into the command's
// request, refuses up front, evaluates, and prints with the printer the
// command's table gives for --format (the README's Layout, and
// commands/output_options.h for what those commands share).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/cli.h"
#include "commands/command_context.h"

using CommandAction = std::function<int()>;
using CommandDefiner = CommandAction (*)(CLI::App& command, CommandContext& context);

CommandAction defineCompareCommand(CLI::App& command, CommandContext& context);
CommandAction defineSweepCommand(CLI::App& command, CommandContext& context);
CommandAction defineRaceCommand(CLI::App& command, CommandContext& context);
CommandAction defineBreakEvenCommand(CLI::App& command, CommandContext& context);
CommandAction defineExplainCommand(CLI::App& command, CommandContext& context);
CommandAction defineAllocateCommand(CLI::App& command, CommandContext& context);
CommandAction defineSaveCommand(CLI::App& command, CommandContext& context);
CommandAction defineListCommand(CLI::App& command, CommandContext& context);
CommandAction defineShowCommand(CLI::App& command, CommandContext& context);
CommandAction defineRemoveCommand(CLI::App& command, CommandContext& context);
CommandAction defineEnemyCommand(CLI::App& command, CommandContext& context);

// "compare", "sweep", "explain", "allocate", "race", "break-even", "save", "list", "show",
// "remove", "enemy": a first argument that selects a subcommand.
bool isSubcommandName(std::string_view argument);

// The names of the subcommands, in the order of their table (for help,
// suggestions and the tests that walk every command).
std::vector<std::string_view> subcommandNames();

// The subcommand named by arguments[0] with the rest of its command line;
// returns the exit status. Parse errors are one line on standard error,
// status 2; "--help" anywhere before "--" prints the subcommand's help.
int runSubcommand(std::span<const std::string> arguments, CommandContext& context);

// The whole program: a subcommand, or else the dialogue
// (command_line_dispatch.cpp, beside the table of subcommands).
int runCommandLine(int argc, char** argv);

// The dialogue with what --save-as adds to it (dialogue_command.cpp).
int runDialogue(int argc, char** argv);
