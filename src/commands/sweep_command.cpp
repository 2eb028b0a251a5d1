// `damage-estimator sweep FIELD=FROM..TO[:STEP] SET-UP... [--figure F]
//  [--enemy-hp N] [--format F] [--output FILE]`

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/line_chart.h"
#include "commands/commands.h"
#include "commands/output_options.h"
#include "console/visible_text.h"
#include "sweep/sweep_output.h"

namespace {

struct SweepOptions : OutputOptions {
  std::string range;
  std::vector<std::string> setUps;
  std::string figure = "expected";
};

int runSweepCommand(const SweepOptions& options, CommandContext& context) {
  // The request, every fault of the command line named before anything runs.
  const std::vector<OutputFormat> formats = sweepFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "sweep");
  if (!format) return commandUsageError;
  SweepRequest request;
  std::string error;
  std::optional<SweepRange> range = parseSweepRange(options.range, error);
  if (!range) return context.usageError(error);
  request.range = std::move(*range);
  const std::optional<SweepFigure> figure = parseSweepFigure(options.figure, error);
  if (!figure) return context.usageError("sweep: " + error);
  request.figure = *figure;
  if (!readEnemyHp(options, context, "sweep", request.enemyHp)) return commandUsageError;
  if (needsEnemyHp(request.figure) && !request.enemyHp) {
    return context.usageError("sweep: --figure " + figureName(request.figure) +
                              " needs --enemy-hp N");
  }
  auto setUps = readSetUps(options.setUps, chartSeriesLimit, options, context, "sweep");
  if (!setUps) return commandUsageError;
  request.setUps = std::move(*setUps);
  if (!rangeFitsSetUps(options.range, request.range.field, request.setUps, error)) {
    return context.usageError(error);
  }

  // Nothing runs unless every point, and all of them together, can be
  // worked out in time.
  if (const auto refusal = sweepRefusal(request)) return context.failure("sweep: " + *refusal);

  const SweepResult result =
      withProgress(context, "sweep", "points", request.setUps.size() * request.range.values.size(),
                   [&](std::atomic<std::size_t>* done) { return runSweep(request, done); });
  if (const std::string failure = firstFailure(result); !failure.empty()) {
    return context.failure("sweep: " + visibleText(failure));
  }

  return writeCommandOutput(options, context, "sweep",
                            sweepOutput(result, *format, printSettings(options, context)));
}

}  // namespace

CommandAction defineSweepCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<SweepOptions>();
  command
      .add_option("RANGE", options->range,
                  "FIELD=FROM..TO[:STEP]: the field taken through FROM, FROM + STEP, ... up "
                  "to TO (STEP 1 unless given; at most 1001 values)")
      ->required()
      ->type_name("");
  command
      .add_option("SET-UP", options->setUps,
                  "1 to 8 set-ups: MODE:FIELD=VALUE,..., LABEL=MODE:..., or a saved name")
      ->required()
      ->type_name("");
  command
      .add_option("--figure", options->figure,
                  "what is tabled and drawn: expected (the default), pN (a percentile, p1 to "
                  "p99), zero-chance, hits-to-kill, kill-within-K (the last two need "
                  "--enemy-hp)")
      ->type_name("FIGURE");
  addOutputOptions(command, *options, sweepFormats());
  command.footer(
      "Works out the exact figures of every set-up at every value of the field and\n"
      "shows the chosen figure as a table (the best of each row marked), a chart and\n"
      "where two set-ups cross; csv and json give every figure of every set-up at\n"
      "every value, svg the chart as a picture, markdown the table for a forum.\n"
      "Example:\n"
      "  damage-estimator sweep ac=0..40:5 \\\n"
      "      sword=weapon:str=40,min=10,max=25,blow=10,pierce=20 \\\n"
      "      bow=bow:str=25,agi=30,min=14,max=30,blow=10,pierce=10\n"
      "  damage-estimator sweep ac=0..40:5 sword bow --format svg --output ac.svg\n");
  return [options, &context] { return runSweepCommand(*options, context); };
}
