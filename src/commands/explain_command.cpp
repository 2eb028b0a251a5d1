// `damage-estimator explain SET-UP [--enemy ENEMY | --ac N] [--enemy-hp N] [--format F]
//  [--output FILE]`
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/output_options.h"
#include "commands/set_up_warnings.h"
#include "console/visible_text.h"
#include "explain/explain_output.h"

namespace {

// Explains one set-up's hit step by step: the options are parsed into ExplainOptions, turned into
// an ExplainRequest, evaluated by runExplain and written in the chosen format. runExplainCommand
// goes from format to enemy to set-up, because the set-up is read with the enemy already known.
// Faults in the command line end with the usage status, a refusal or a failed evaluation with
// context.failure.
struct ExplainOptions : OutputOptions {
  std::string setUp;
};

int runExplainCommand(const ExplainOptions& options, CommandContext& context) {
  const std::vector<OutputFormat> formats = explainFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "explain");
  if (!format) return commandUsageError;
  ExplainRequest request;
  if (!readEnemy(options, context, "explain", request.enemy)) return commandUsageError;
  // The single argument is wrapped in a list of one, with a limit of 1, to use the same reader as
  // compare. The front() below relies on a successful read giving at least one set-up.
  auto setUps = readSetUps(std::vector<std::string>{options.setUp}, 1, options, context, "explain",
                           request.enemy);
  if (!setUps) return commandUsageError;
  request.setUp = std::move(setUps->front());
  // The warnings come before the refusal check, so they are given even for a set-up that is then
  // refused. They do not change the exit status.
  warnAboutSetUp(context, "explain", request.setUp);

  if (const auto refusal = explainRefusal(request)) return context.failure("explain: " + *refusal);
  const ExplainResult result = runExplain(request);
  if (!result.failure.empty()) return context.failure("explain: " + visibleText(result.failure));
  return writeCommandOutput(options, context, "explain",
                            explainOutput(result, *format, printSettings(options, context)));
}

}  // namespace

CommandAction defineExplainCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<ExplainOptions>();
  command.add_option("SET-UP", options->setUp, "the set-up, inline or saved")
      ->required()
      ->type_name("");
  addOutputOptions(command, *options, explainFormats());
  command.footer(
      "The hit worked out step by step with the set-up's own numbers, in the order\n"
      "the game works it out: the bonuses, the rolls, the armour left, the damage,\n"
      "where its chance of 0 comes from, its expected value and spread, with\n"
      "--enemy-hp the hits to kill; then what a point more or less in each field\n"
      "is worth, the most first, and the field to raise first. Warnings on standard\n"
      "error for a minimum above the maximum, a % suffix (read as a plain number)\n"
      "and a requirement above the stat.\n"
      "Example:\n"
      "  damage-estimator explain \\\n"
      "      weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20\n");
  // The copied pointer keeps the options alive until the action runs; the context is held by
  // reference only.
  return [options, &context] { return runExplainCommand(*options, context); };
}
