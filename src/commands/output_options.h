// What every command that prints figures (compare, sweep, and those after
// them) reads and writes the same way: --enemy-hp N, --format FORMAT and
// --output FILE, the set-ups it is given, the progress line while it works,
// the style its printers write in, and its output to the file or standard
// output.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/cli.h"
#include "commands/command_context.h"
#include "commands/progress_line.h"
#include "figures/output_format.h"

struct OutputOptions {
  std::optional<std::string> enemyHp;
  std::string format = "text";
  std::optional<std::string> output;
};

// The three options on `command`, --format offering `formats`; as on the
// dialogue's command line, an option given twice takes its last value.
void addOutputOptions(CLI::App& command, OutputOptions& options,
                      std::span<const OutputFormat> formats);

// Each of these reports the usage error naming `command` and gives nothing
// (false) when the command line is at fault, so that the command can
// `return commandUsageError;`.

// --format, one of `formats`.
std::optional<OutputFormat> readFormat(const OutputOptions& options,
                                       std::span<const OutputFormat> formats,
                                       const CommandContext& context, std::string_view command);

// --enemy-hp as hit points into `hitPoints` (nothing when not given).
bool readEnemyHp(const OutputOptions& options, const CommandContext& context,
                 std::string_view command, std::optional<double>& hitPoints);

// At most `most` set-ups, inline or saved (CommandContext::setUps), once
// --output is known to name a file or standard output.
std::optional<std::vector<NamedSetUp>> readSetUps(std::span<const std::string> arguments,
                                                  std::size_t most, const OutputOptions& options,
                                                  const CommandContext& context,
                                                  std::string_view command);

// work(&done) with the command's progress line on standard error: `done` of
// `total` `what` ("set-ups", "points") worked out, handed to the work pool.
template <class Work>
auto withProgress(const CommandContext& context, std::string_view command, std::string what,
                  std::size_t total, Work&& work) {
  return withProgressLine(context.errorFd, "damage-estimator: " + std::string(command) + ": ",
                          std::move(what), total, context.progressDelay, std::forward<Work>(work));
}

// What the printers are told: on a terminal (standard output, no --output
// FILE) its width, colours and bold as far as it has them; elsewhere 80
// columns and neither. Glyphs follow the locale's character set; names are
// escaped on a terminal whose locale is not UTF-8 (terminalText).
PrintSettings printSettings(const OutputOptions& options, const CommandContext& context);

// --output names a file: given, and not "-", which stands for standard
// output as for most tools ("./-" is a file of that name).
bool writesToFile(const OutputOptions& options);

// `output` to the --output file (written atomically, replaced whole) or
// else to standard output; the command's exit status.
int writeCommandOutput(const OutputOptions& options, CommandContext& context,
                       std::string_view command, const std::string& output);

// "1.0.0" out of "damage-estimator 1.0.0\n", for the records.
std::string programVersion();
