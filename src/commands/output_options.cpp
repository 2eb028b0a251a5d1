#include "commands/output_options.h"

#include "console/visible_text.h"
#include "lifecycle/command_line.h"

void addOutputOptions(CLI::App& command, OutputOptions& options) {
  command
      .add_option("--enemy-hp", options.enemyHp, "also the hits to kill an enemy of N hit points")
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_option("--format", options.format, "text (the default), csv, json or svg")
      ->type_name("FORMAT")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command
      .add_option("--output", options.output,
                  "write to FILE instead, replaced whole (- is standard\n"
                  "output)")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

bool readEnemyHp(const OutputOptions& options, const CommandContext& context,
                 std::string_view command, std::optional<double>& hitPoints) {
  hitPoints.reset();
  if (!options.enemyHp) return true;
  hitPoints = hitPointsNamed(*options.enemyHp);
  if (hitPoints) return true;
  context.usageError(std::string(command) +
                     ": --enemy-hp needs a positive number of hit points, not " +
                     quotedText(*options.enemyHp));
  return false;
}

bool writesToFile(const OutputOptions& options) { return options.output && *options.output != "-"; }

bool checkOutputFile(const OutputOptions& options, const CommandContext& context,
                     std::string_view command) {
  if (!options.output || !options.output->empty()) return true;
  context.usageError(std::string(command) + ": --output needs a file name");
  return false;
}

int writeCommandOutput(const OutputOptions& options, CommandContext& context,
                       std::string_view command, const std::string& output) {
  if (writesToFile(options)) {
    std::string error;
    if (!context.writeFile(*options.output, output, false, error)) {
      return context.failure(std::string(command) + ": " + error);
    }
    return commandSucceeded;
  }
  if (!context.writeOutput(output)) return context.outputFailed();
  return commandSucceeded;
}

std::string programVersion() {
  std::string text = versionText();
  text.erase(0, text.rfind(' ') + 1);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
