// What every command that prints figures (compare, sweep, and those after
// them) reads and writes the same way: the enemy (--enemy NAME|ac=N,hp=N,
// --ac N, --enemy-hp N), --format FORMAT and --output FILE, the set-ups it
// is given, the progress line while it works, the style its printers write
// in, and its output to the file or standard output.
//
// A command reads its enemy with readEnemy and its set-ups with readSetUps,
// which puts the enemy's armour class in place of each set-up's own; its
// request keeps the FigureEnemy (figures/figure_enemy.h) for the evaluation
// (its hit points) and the printers (which say whom the figures are
// against).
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
#include "figures/figure_enemy.h"
#include "figures/output_format.h"

struct OutputOptions {
  std::optional<std::string> enemy;  // --enemy NAME or ac=N,hp=N
  std::optional<std::string> ac;     // --ac N
  std::optional<std::string> enemyHp;
  std::string format = "text";
  std::optional<std::string> output;
};

// The options on `command`, --format offering `formats`; as on the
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

// The enemy of --enemy (saved or inline) or --ac, with the hit points of
// --enemy-hp or its own, into `enemy` (nothing given: no armour class, the
// hit points of --enemy-hp if any). --enemy with --ac, or --enemy-hp for
// an enemy that has hit points of its own, is a fault: two values for one.
bool readEnemy(const OutputOptions& options, const CommandContext& context,
               std::string_view command, FigureEnemy& enemy);

// At most `most` set-ups, inline or saved (CommandContext::setUps), once
// --output is known to name a file or standard output; each with the
// armour class of `enemy`, where it has one, in place of its own
// (applyEnemy, which notes the replaced ones in `enemy`).
std::optional<std::vector<NamedSetUp>> readSetUps(std::span<const std::string> arguments,
                                                  std::size_t most, const OutputOptions& options,
                                                  const CommandContext& context,
                                                  std::string_view command, FigureEnemy& enemy);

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
