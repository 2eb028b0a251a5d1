// `damage-estimator compare SET-UP... [--enemy-hp N] [--format F] [--output FILE]`
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/distribution_picture.h"
#include "commands/commands.h"
#include "commands/output_options.h"
#include "commands/progress_line.h"
#include "compare/compare_run.h"
#include "console/visible_text.h"
#include "host/system_clock.h"

namespace {

struct CompareOptions : OutputOptions {
  std::vector<std::string> setUps;
};

int runCompare(const CompareOptions& options, CommandContext& context) {
  const std::optional<CompareFormat> format = compareFormatNamed(options.format);
  if (!format) {
    return context.usageError("compare: --format must be text, csv, json or svg, not " +
                              quotedText(options.format));
  }
  CompareRequest request;
  if (!readEnemyHp(options, context, "compare", request.enemyHp)) return commandUsageError;
  if (options.setUps.size() > maxCompared) {
    return context.usageError("compare: at most " + std::to_string(maxCompared) + " set-ups, not " +
                              std::to_string(options.setUps.size()));
  }
  if (!checkOutputFile(options, context, "compare")) return commandUsageError;
  const auto setUps = context.setUps(options.setUps);
  if (!setUps) return commandUsageError;
  for (const NamedSetUp& s : *setUps) {
    request.names.push_back(s.name);
    request.setUps.push_back(s.setUp);
  }
  if (*format == CompareFormat::svg) {
    // The distributions of one hit overlaid: the exact figures only, no run.
    std::string why;
    const std::optional<std::string> svg = distributionPicture(request.names, request.setUps, why);
    if (!svg) return context.failure("compare: " + visibleText(why));
    return writeCommandOutput(options, context, "compare", *svg);
  }
  // Nothing runs unless every set-up can be worked out in about a second.
  if (const auto refusal = compareRefusal(request)) return context.failure("compare: " + *refusal);

  CompareTable table;
  {
    // Set-ups near the budget take seconds together: never a silent wait.
    std::atomic<std::size_t> done{0};
    const ProgressLine progress(context.errorFd, "damage-estimator: compare: ", "set-ups", done,
                                request.setUps.size(), context.progressDelay);
    table = runCompare(
        request, [] { return std::make_unique<SystemClock>(); }, &done);
  }
  // A terminal gets bold where it has it and no more set-ups side by side
  // than fit; anything else the same bytes everywhere.
  TextLayout layout;
  if (!writesToFile(options) && context.outputIsTerminal) {
    if (context.style.hasBold()) {
      layout.boldOn = context.style.boldOn;
      layout.boldOff = context.style.plain;
    }
    layout.width = context.terminalWidth;
    layout.utf8 = context.utf8;
  }
  return writeCommandOutput(options, context, "compare",
                            compareOutput(table, *format, layout, programVersion()));
}

}  // namespace

CommandAction defineCompareCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<CompareOptions>();
  command.add_option("SET-UP", options->setUps, "1 to 8 set-ups, inline or saved")
      ->required()
      ->type_name("");
  addOutputOptions(command, *options);
  command.footer(
      "A set-up: MODE:FIELD=VALUE,... or LABEL=MODE:FIELD=VALUE,..., or the name of\n"
      "a saved set-up (damage-estimator --help lists the modes and fields).\n"
      "For each set-up: the game's estimate (its 10,000 hits as the dialogue plays\n"
      "them: average, largest, smallest), the exact figures of one hit (expected,\n"
      "sd, smallest, largest, p5, p50, p95, chance of 0), with --enemy-hp the hits to\n"
      "kill, and the difference from the first set-up; the best of each row marked.\n"
      "Example:\n"
      "  damage-estimator compare sword=weapon:str=60,min=10,max=25,req-str=20,ac=30 \\\n"
      "      bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=30 --enemy-hp 1000\n");
  return [options, &context] { return runCompare(*options, context); };
}
