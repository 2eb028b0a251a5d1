// `damage-estimator compare SET-UP... [--baseline NAME] [--enemy-hp N] [--format F]
//  [--output FILE]`
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/output_options.h"
#include "compare/compare_output.h"
#include "console/suggestions.h"
#include "console/visible_text.h"
#include "host/system_clock.h"

namespace {

struct CompareOptions : OutputOptions {
  std::vector<std::string> setUps;
  std::optional<std::string> baseline;
};

// The set-up --baseline names among the set-ups as they are shown; a usage
// error naming the ones it could have meant otherwise.
std::optional<std::size_t> baselineOf(const CompareOptions& options,
                                      std::span<const NamedSetUp> setUps,
                                      const CommandContext& context) {
  if (!options.baseline) return 0;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < setUps.size(); ++i) {
    if (setUps[i].name == *options.baseline) return i;
    names.push_back(visibleText(setUps[i].name));
  }
  const std::string meant = didYouMean(*options.baseline, names);
  (void)context.usageError("compare: --baseline " + quotedText(*options.baseline) +
                           " is none of the set-ups (" +
                           (meant.empty() ? "they are " + nameList(names) : meant) + ")");
  return std::nullopt;
}

int runCompareCommand(const CompareOptions& options, CommandContext& context) {
  // The request, every fault of the command line named before anything runs.
  const std::vector<OutputFormat> formats = compareFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "compare");
  if (!format) return commandUsageError;
  CompareRequest request;
  request.distributions = printsDistributions(*format);
  if (!readEnemyHp(options, context, "compare", request.enemyHp)) return commandUsageError;
  auto setUps = readSetUps(options.setUps, maxCompared, options, context, "compare");
  if (!setUps) return commandUsageError;
  request.setUps = std::move(*setUps);
  const std::optional<std::size_t> baseline = baselineOf(options, request.setUps, context);
  if (!baseline) return commandUsageError;
  request.baseline = *baseline;

  // Nothing runs unless every set-up can be worked out in about a second.
  if (const auto refusal = compareRefusal(request)) return context.failure("compare: " + *refusal);

  // Set-ups near the budget take seconds together: never a silent wait.
  const CompareResult result = withProgress(
      context, "compare", "set-ups", request.setUps.size(), [&](std::atomic<std::size_t>* done) {
        return runCompare(
            request, [] { return std::make_unique<SystemClock>(); }, done);
      });
  if (!result.failure.empty()) return context.failure("compare: " + visibleText(result.failure));

  return writeCommandOutput(options, context, "compare",
                            compareOutput(result, *format, printSettings(options, context)));
}

}  // namespace

CommandAction defineCompareCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<CompareOptions>();
  command.add_option("SET-UP", options->setUps, "1 to 8 set-ups, inline or saved")
      ->required()
      ->type_name("");
  command
      .add_option("--baseline", options->baseline,
                  "the set-up the others' expected damage is compared with (the first unless "
                  "given), by the name it is shown under")
      ->type_name("NAME")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addOutputOptions(command, *options, compareFormats());
  command.footer(
      "A set-up: MODE:FIELD=VALUE,... or LABEL=MODE:FIELD=VALUE,..., or the name of\n"
      "a saved set-up (damage-estimator --help lists the modes and fields).\n"
      "For each set-up: the game's estimate (its 10,000 hits as the dialogue plays\n"
      "them: average, largest, smallest), the exact figures of one hit (expected,\n"
      "sd, smallest, largest, p5, p50, p95, chance of 0), with --enemy-hp the hits to\n"
      "kill, and the difference from the first set-up (or --baseline); the best of\n"
      "each row marked, and a line naming the best. markdown is the table for a forum.\n"
      "Example:\n"
      "  damage-estimator compare \\\n"
      "      sword=weapon:str=40,min=10,max=25,ac=20,blow=10,pierce=20 \\\n"
      "      bow=bow:str=25,agi=30,min=14,max=30,ac=20,blow=10,pierce=10 --enemy-hp 500\n");
  return [options, &context] { return runCompareCommand(*options, context); };
}
