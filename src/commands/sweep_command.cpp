// `damage-estimator sweep FIELD=FROM..TO[:STEP] SET-UP... [--figure F]
//  [--y-scale S] [--enemy ENEMY | --ac N] [--enemy-hp N] [--format F] [--output FILE]`

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charts/line_chart.h"
#include "commands/commands.h"
#include "commands/output_options.h"
#include "console/suggestions.h"
#include "console/visible_text.h"
#include "maps/map_output.h"
#include "sweep/sweep_output.h"

namespace {

// The command line as CLI11 fills it in, all still text. The defaults are words a user could type,
// so "expected" and "auto" go through the same parsers as typed values and need no case of their
// own.
struct SweepOptions : OutputOptions {
  std::string range;
  // Holds every positional argument after RANGE. For a map, the first element is therefore the
  // second range and the set-ups start at index 1.
  std::vector<std::string> setUps;
  std::string figure = "expected";
  std::string yScale = "auto";
};

// What a sweep and a map read alike: the figure, the scale, the enemy and
// the set-ups (after the ranges). False when the command line is at fault,
// reported.
struct Common {
  // Has no initialiser here, so a Common is to be read only after readCommon has returned true.
  SweepFigure figure;
  ScaleChoice scale = ScaleChoice::automatic;
  FigureEnemy enemy;
  std::vector<NamedSetUp> setUps;
};

// A range of the armour class beside the enemy's own is a fault: two values
// for one field. Reported.
bool rangesLeaveTheEnemy(std::span<const SweepRange* const> ranges, const SweepOptions& options,
                         const FigureEnemy& enemy, const CommandContext& context) {
  for (const SweepRange* range : ranges) {
    // Only a range over the armour class can clash, and only where the enemy brings one. An enemy
    // with hit points alone leaves the field free to be swept.
    if (range->field != SetUpField::ac || !enemy.ac) continue;
    (void)context.usageError("sweep: the range sets the armour class, and so does " +
                             std::string(options.ac ? "--ac" : "--enemy") +
                             ": give --enemy-hp N for the hit points alone");
    return false;
  }
  return true;
}

// Stops at the first fault, and `common` may then be half filled. The order matters: the check for
// hit points needs both the figure and the enemy, and readSetUps is handed the enemy, so the
// set-ups come last.
bool readCommon(const SweepOptions& options, std::span<const std::string> setUpArguments,
                const CommandContext& context, Common& common) {
  std::string error;
  const std::optional<SweepFigure> figure = parseSweepFigure(options.figure, error);
  // The comma drops usageError's exit status, as this function answers with a bool. The callers
  // turn false into commandUsageError themselves.
  if (!figure) return (void)context.usageError("sweep: " + error), false;
  common.figure = *figure;
  const std::optional<ScaleChoice> scale = scaleChoiceNamed(options.yScale);
  if (!scale) {
    constexpr std::string_view scales[] = {"auto", "linear", "log"};
    // With no near match the hint stays empty, and the message then ends without a pair of empty
    // brackets.
    std::string meant = didYouMean(options.yScale, scales);
    if (!meant.empty()) meant = " (" + meant + ")";
    (void)context.usageError("sweep: --y-scale must be auto, linear or log, not " +
                             quotedText(options.yScale) + meant);
    return false;
  }
  common.scale = *scale;
  if (!readEnemy(options, context, "sweep", common.enemy)) return false;
  // Tests the enemy as read, not the option, so hit points that come with a named enemy serve as
  // well as --enemy-hp.
  if (needsEnemyHp(common.figure) && !common.enemy.hitPoints) {
    (void)context.usageError("sweep: --figure " + figureName(common.figure) +
                             " needs --enemy-hp N (or an enemy with hit points)");
    return false;
  }
  auto setUps =
      readSetUps(setUpArguments, chartSeriesLimit, options, context, "sweep", common.enemy);
  if (!setUps) return false;
  common.setUps = std::move(*setUps);
  return true;
}

// `sweep FIELD=.. FIELD=.. SET-UP...`: the map over both fields.
int runMapCommand(const SweepOptions& options, CommandContext& context, OutputFormat format,
                  SweepRange x) {
  MapRequest request;
  request.x = std::move(x);
  // The caller has checked that there is a first element; front() needs one. The reference stays
  // good because `options` isn't changed while the command runs.
  const std::string& yText = options.setUps.front();
  std::string error;
  std::optional<SweepRange> y = parseSweepRange(yText, error);
  if (!y) return context.usageError(error);
  request.y = std::move(*y);
  if (const auto problem = mapRangesProblem(request, options.range, yText)) {
    return context.usageError(*problem);
  }
  // Each set-up's own values would make each map's axes its own.
  if (request.x.relative || request.y.relative) {
    return context.usageError(
        "sweep: a map's ranges are values (FIELD=FROM..TO), not offsets "
        "from each set-up's own (FIELD+=)");
  }
  // The y range is counted in this size: `str=20..120:5 ac=0..60:5` alone gives 1 and stops here,
  // and one set-up after it gives 2.
  if (options.setUps.size() < 2) return context.usageError("sweep: a map needs a set-up");
  // A view past the y range, without a copy. Handing over the whole vector would have the range
  // read as a set-up.
  const std::span<const std::string> setUpArguments(options.setUps.data() + 1,
                                                    options.setUps.size() - 1);
  Common common;
  // The fault is already reported, so only the status is returned; another usageError would print
  // a second message.
  if (!readCommon(options, setUpArguments, context, common)) return commandUsageError;
  request.figure = common.figure;
  request.scale = common.scale;
  request.enemy = common.enemy;
  request.setUps = std::move(common.setUps);
  const SweepRange* ranges[] = {&request.x, &request.y};
  if (!rangesLeaveTheEnemy(ranges, options, request.enemy, context)) return commandUsageError;
  // Can only be asked once the set-ups are in the request. Each range goes with the text it was
  // typed as, and the first that doesn't fit ends the command.
  for (const auto& [text, range] :
       {std::pair{options.range, &request.x}, std::pair{yText, &request.y}}) {
    if (!rangeFitsSetUps(text, *range, request.setUps, error)) return context.usageError(error);
  }

  // A failure rather than a usage error: the command line reads well, but the work it asks for is
  // refused.
  if (const auto refusal = mapRefusal(request)) return context.failure("sweep: " + *refusal);
  // The total counts each cell once per set-up, so 273 cells for 3 set-ups make 819 steps. The
  // counter passed to runMap is what the progress is read from.
  const MapResult result =
      withProgress(context, "sweep", "cells", request.setUps.size() * request.cells(),
                   [&](std::atomic<std::size_t>* done) { return runMap(request, done); });
  if (!result.failure.empty()) return context.failure("sweep: " + visibleText(result.failure));
  return writeCommandOutput(options, context, "sweep",
                            mapOutput(result, format, printSettings(options, context)));
}

// Reads the format and the first range, which a sweep and a map both need, then hands over to
// runMapCommand if a second range follows. Otherwise it fills the request, checks it, runs it and
// writes the result.
int runSweepCommand(const SweepOptions& options, CommandContext& context) {
  // The request, every fault of the command line named before anything runs.
  const std::vector<OutputFormat> formats = sweepFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "sweep");
  if (!format) return commandUsageError;
  SweepRequest request;
  std::string error;
  std::optional<SweepRange> range = parseSweepRange(options.range, error);
  if (!range) return context.usageError(error);
  // The first argument after RANGE decides: "ac=0..60:5" leads to a map, "sword" stays a sweep.
  // The test for empty must come first, since front() needs an element. `range` is moved from in
  // either branch.
  if (!options.setUps.empty() && looksLikeRange(options.setUps.front())) {
    return runMapCommand(options, context, *format, std::move(*range));
  }
  request.range = std::move(*range);
  Common common;
  if (!readCommon(options, options.setUps, context, common)) return commandUsageError;
  request.figure = common.figure;
  request.yScale = common.scale;
  request.enemy = common.enemy;
  request.setUps = std::move(common.setUps);
  const SweepRange* ranges[] = {&request.range};
  if (!rangesLeaveTheEnemy(ranges, options, request.enemy, context)) return commandUsageError;
  // Has to follow the filling of request.setUps, since the range is checked against them.
  if (!rangeFitsSetUps(options.range, request.range, request.setUps, error)) {
    return context.usageError(error);
  }

  // Nothing runs unless every point, and all of them together, can be
  // worked out in time.
  if (const auto refusal = sweepRefusal(request)) return context.failure("sweep: " + *refusal);

  // One step for each set-up at each value: ac=0..40:5 has 9 values, so two set-ups make 18 steps.
  const SweepResult result =
      withProgress(context, "sweep", "points", request.setUps.size() * request.range.values.size(),
                   [&](std::atomic<std::size_t>* done) { return runSweep(request, done); });
  // A point can still fail after the refusal check has passed. One failure ends the command before
  // anything is written, so no table appears with gaps in it.
  if (const std::string failure = firstFailure(result); !failure.empty()) {
    return context.failure("sweep: " + visibleText(failure));
  }

  return writeCommandOutput(options, context, "sweep",
                            sweepOutput(result, *format, printSettings(options, context)));
}

}  // namespace

// Binds the options to one SweepOptions and returns the action to run later. CLI11 writes through
// these references when it parses, after this function has returned, so the options live on the
// heap and not in a local variable.
CommandAction defineSweepCommand(CLI::App& command, CommandContext& context) {
  auto options = std::make_shared<SweepOptions>();
  // Positionals are filled in the order they are added: RANGE takes the first argument and SET-UP
  // the rest. Swapping the two definitions would break the command line.
  command
      .add_option("RANGE", options->range,
                  "FIELD=FROM..TO[:STEP]: the field taken through FROM, FROM + STEP, ... up "
                  "to TO (STEP 1 unless given; at most 1001 values); FIELD+=FROM..TO[:STEP] "
                  "adds them to each set-up's own value")
      ->required()
      ->type_name("");
  command
      .add_option("SET-UP", options->setUps,
                  "1 to 8 set-ups: MODE:FIELD=VALUE,..., LABEL=MODE:..., or a saved name "
                  "(with fields changed if wanted: sword,str=70); "
                  "after a second RANGE, a map over both fields (at most 10000 cells)")
      ->required()
      ->type_name("");
  command
      .add_option("--figure", options->figure,
                  "what is tabled and drawn: expected (the default), pN (a percentile, p1 to "
                  "p99), zero-chance, hits-to-kill, hits-N (the fewest hits for an N% chance "
                  "to kill, N above 0 and below 100: hits-90, hits-99.9), kill-within-K (the "
                  "last three need --enemy-hp)")
      ->type_name("FIGURE");
  // With TakeLast a repeated option isn't an error: `--y-scale linear --y-scale log` gives log.
  command
      .add_option("--y-scale", options->yScale,
                  "the chart's y axis (a map's colour scale): auto (the default: log where "
                  "the figures span more than 20 times), linear or log")
      ->type_name("SCALE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Binds to the OutputOptions part of the same shared object. The formats come from
  // sweepFormats(), as in runSweepCommand, so what is offered here and what is accepted there
  // agree.
  addOutputOptions(command, *options, sweepFormats());
  command.footer(
      "Works out the exact figures of every set-up at every value of the field and\n"
      "shows the chosen figure as a table (the best of each row marked), a chart and\n"
      "where two set-ups cross; csv and json give every figure of every set-up at\n"
      "every value, svg the chart as a picture, markdown the table for a forum.\n"
      "With two ranges, a map: one set-up's figure in each cell on a colour scale,\n"
      "or which of several set-ups is best in each cell.\n"
      "Example:\n"
      "  damage-estimator sweep ac=0..40:5 \\\n"
      "      sword=weapon:str=40,min=10,max=25,blow=10,pierce=20 \\\n"
      "      bow=bow:str=25,agi=30,min=14,max=30,blow=10,pierce=10\n"
      "  damage-estimator sweep ac=0..40:5 sword bow --format svg --output ac.svg\n"
      "  damage-estimator sweep str=20..120:5 ac=0..60:5 sword axe bow\n"
      "  damage-estimator sweep str+=0..40:5 sword bow --enemy troll\n");
  // The copied shared_ptr keeps the options alive as long as the action. `context` is held by
  // reference and must outlive it.
  return [options, &context] { return runSweepCommand(*options, context); };
}
