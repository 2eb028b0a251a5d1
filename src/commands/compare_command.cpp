// `damage-estimator compare SET-UP... [--enemy-hp N] [--format F] [--output FILE]`
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/distribution_picture.h"
#include "commands/commands.h"
#include "commands/progress_line.h"
#include "compare/compare_run.h"
#include "console/visible_text.h"
#include "host/system_clock.h"
#include "lifecycle/command_line.h"

namespace {

struct CompareOptions {
  std::vector<std::string> setUps;
  std::optional<std::string> enemyHp;
  std::string format = "text";
  std::optional<std::string> output;
};

// "1.0.0" out of "damage-estimator 1.0.0\n".
std::string programVersion() {
  std::string text = versionText();
  text.erase(0, text.rfind(' ') + 1);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// To --output FILE (replaced whole) or else standard output.
int writeCompareOutput(const CompareOptions& options, CommandContext& context,
                       const std::string& output) {
  if (options.output) {
    std::string error;
    if (!context.writeFile(*options.output, output, false, error)) {
      return context.failure("compare: " + error);
    }
    return commandSucceeded;
  }
  if (!context.writeOutput(output)) return context.outputFailed();
  return commandSucceeded;
}

int runCompare(const CompareOptions& options, CommandContext& context) {
  const std::optional<CompareFormat> format = compareFormatNamed(options.format);
  if (!format) {
    return context.usageError("compare: --format must be text, csv, json or svg, not " +
                              quotedText(options.format));
  }
  CompareRequest request;
  if (options.enemyHp) {
    request.enemyHp = hitPointsNamed(*options.enemyHp);
    if (!request.enemyHp) {
      return context.usageError("compare: --enemy-hp needs a positive number of hit points, not " +
                                quotedText(*options.enemyHp));
    }
  }
  if (options.setUps.size() > maxCompared) {
    return context.usageError("compare: at most " + std::to_string(maxCompared) + " set-ups, not " +
                              std::to_string(options.setUps.size()));
  }
  if (options.output && options.output->empty()) {
    return context.usageError("compare: --output needs a file name");
  }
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
    return writeCompareOutput(options, context, *svg);
  }
  // Nothing runs unless every set-up can be worked out in about a second.
  if (const auto refusal = compareRefusal(request)) return context.failure("compare: " + *refusal);

  const CompareTable table = runCompare(request, [] { return std::make_unique<SystemClock>(); });
  // A terminal gets bold where it has it and no more set-ups side by side
  // than fit; anything else the same bytes everywhere.
  TextLayout layout;
  if (!options.output && context.outputIsTerminal) {
    if (context.bold) {
      layout.boldOn = "\x1b[1m";
      layout.boldOff = "\x1b[22m";
    }
    layout.width = context.terminalWidth;
  }
  return writeCompareOutput(options, context,
                            compareOutput(table, *format, layout, programVersion()));
}

}  // namespace

// As on the dialogue's command line, an option given twice takes its last
// value.
CommandAction defineCompareCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<CompareOptions>();
  command.add_option("SET-UP", options->setUps, "1 to 8 set-ups, inline or saved")->required();
  command
      .add_option("--enemy-hp", options->enemyHp, "also the hits to kill an enemy of N hit points")
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_option("--format", options->format, "text (the default), csv, json or svg")
      ->type_name("FORMAT")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_option("--output", options->output, "write to FILE (replaced whole) instead")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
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
