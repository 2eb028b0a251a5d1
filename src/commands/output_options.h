// The options compare and sweep share: --enemy-hp N, --format FORMAT and
// --output FILE, read and checked by one rule, and their output written to
// the file or standard output by one rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/cli.h"
#include "commands/command_context.h"

struct OutputOptions {
  std::optional<std::string> enemyHp;
  std::string format = "text";
  std::optional<std::string> output;
};

// The three options on `command`; as on the dialogue's command line, an
// option given twice takes its last value.
void addOutputOptions(CLI::App& command, OutputOptions& options);

// --enemy-hp as hit points into `hitPoints` (nothing when not given); false
// after the usage error naming `command` has been reported.
bool readEnemyHp(const OutputOptions& options, const CommandContext& context,
                 std::string_view command, std::optional<double>& hitPoints);

// --output names a file: given, and not "-", which stands for standard
// output as for most tools ("./-" is a file of that name).
bool writesToFile(const OutputOptions& options);

// False after the usage error for an empty --output has been reported.
bool checkOutputFile(const OutputOptions& options, const CommandContext& context,
                     std::string_view command);

// `output` to the --output file (written atomically, replaced whole) or
// else to standard output; the command's exit status.
int writeCommandOutput(const OutputOptions& options, CommandContext& context,
                       std::string_view command, const std::string& output);

// "1.0.0" out of "damage-estimator 1.0.0\n", for the records.
std::string programVersion();
