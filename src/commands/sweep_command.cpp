// `damage-estimator sweep FIELD=FROM..TO[:STEP] SET-UP... [--figure F]
//  [--enemy-hp N] [--format F] [--output FILE]`

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/line_chart.h"
#include "commands/commands.h"
#include "commands/output_options.h"
#include "commands/progress_line.h"
#include "console/visible_text.h"
#include "figures/figures_cost.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_output.h"

namespace {

struct SweepOptions : OutputOptions {
  std::string range;
  std::vector<std::string> setUps;
  std::string figure = "expected";
};

int runSweepCommand(const SweepOptions& options, CommandContext& context) {
  const std::string& format = options.format;
  if (format != "text" && format != "csv" && format != "json" && format != "svg") {
    return context.usageError("sweep: --format must be text, csv, json or svg, not " +
                              quotedText(format));
  }
  std::string error;
  const std::optional<SweepRange> range = parseSweepRange(options.range, error);
  if (!range) return context.usageError(error);
  const std::optional<SweepFigure> figure = parseSweepFigure(options.figure, error);
  if (!figure) return context.usageError("sweep: " + error);
  std::optional<double> enemyHp;
  if (!readEnemyHp(options, context, "sweep", enemyHp)) return commandUsageError;
  if (needsEnemyHp(*figure) && !enemyHp) {
    return context.usageError("sweep: --figure " + figureName(*figure) + " needs --enemy-hp N");
  }
  if (options.setUps.size() > static_cast<std::size_t>(chartSeriesLimit)) {
    return context.usageError("sweep: at most " + std::to_string(chartSeriesLimit) +
                              " set-ups, not " + std::to_string(options.setUps.size()));
  }
  if (!checkOutputFile(options, context, "sweep")) return commandUsageError;
  const auto setUps = context.setUps(options.setUps);
  if (!setUps) return commandUsageError;
  std::vector<std::string> names;
  std::vector<SetUp> values;
  for (const NamedSetUp& s : *setUps) {
    names.push_back(s.name);
    values.push_back(s.setUp);
  }
  if (!rangeFitsSetUps(options.range, range->field, names, values, error)) {
    return context.usageError(error);
  }
  // Nothing runs unless every point, and all of them together, can be
  // worked out in time.
  const FigureRequest request = requestFor(*figure, enemyHp, values.size() * range->values.size());
  FiguresCost cost;
  for (std::size_t s = 0; s < values.size(); ++s) {
    for (Single v : range->values) {
      if (const auto refusal = cost.add(withValue(values[s], range->field, v), request)) {
        return context.failure("sweep: " + visibleText(names[s]) + " at " +
                               std::string(fieldName(range->field)) + "=" + valueText(v) + ": " +
                               *refusal);
      }
    }
  }
  if (const auto refusal = cost.refusal("points")) return context.failure("sweep: " + *refusal);

  SweepResult result;
  {
    std::atomic<std::size_t> done{0};
    const ProgressLine progress(context.errorFd, "damage-estimator: sweep: ", "points", done,
                                values.size() * range->values.size(), context.progressDelay);
    // As many points at once as the processors and the memory allow.
    result = runSweep(
        names, values, *range, *figure, enemyHp,
        [&](std::size_t count, std::size_t) { done.store(count); }, cost.threads());
  }
  if (const std::string failure = firstFailure(result); !failure.empty()) {
    return context.failure("sweep: " + visibleText(failure));
  }

  std::string output;
  if (format == "csv") {
    output = sweepCsv(result);
  } else if (format == "json") {
    output = sweepJson(result, programVersion());
  } else if (format == "svg") {
    output = sweepSvg(result);
  } else {
    SweepTextStyle style;
    const bool toTerminal = !writesToFile(options) && context.outputIsTerminal;
    style.width = toTerminal ? context.terminalWidth : 80;
    style.utf8 = context.utf8;
    if (toTerminal) style.marks = context.style;
    output = sweepText(result, style);
  }

  return writeCommandOutput(options, context, "sweep", output);
}

}  // namespace

CommandAction defineSweepCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<SweepOptions>();
  command
      .add_option("RANGE", options->range,
                  "FIELD=FROM..TO[:STEP]: the field taken through FROM,\n"
                  "FROM + STEP, ... up to TO (STEP 1 unless given; at\n"
                  "most 1001 values)")
      ->required()
      ->type_name("");
  command
      .add_option("SET-UP", options->setUps,
                  "1 to 8 set-ups: MODE:FIELD=VALUE,..., LABEL=MODE:...,\n"
                  "or a saved name")
      ->required()
      ->type_name("");
  command
      .add_option("--figure", options->figure,
                  "what is tabled and drawn: expected (the default), pN\n"
                  "(a percentile, p1 to p99), zero-chance, hits-to-kill,\n"
                  "kill-within-K (the last two need --enemy-hp)")
      ->type_name("FIGURE");
  addOutputOptions(command, *options);
  command.footer(
      "Works out the exact figures of every set-up at every value of the field and\n"
      "shows the chosen figure as a table (the best of each row marked), a chart and\n"
      "where two set-ups cross; csv and json give every figure of every set-up at\n"
      "every value, svg the chart as a picture.\n"
      "Example:\n"
      "  damage-estimator sweep ac=0..100:5 \\\n"
      "      sword=weapon:str=60,min=10,max=25,req-str=20 \\\n"
      "      bow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40\n"
      "  damage-estimator sweep ac=0..100:5 sword bow --format svg --output ac.svg\n");
  return [options, &context] { return runSweepCommand(*options, context); };
}
