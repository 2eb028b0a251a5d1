// `damage-estimator break-even FIELD SET-UP SET-UP [--range FROM..TO[:STEP]]
//  [--figure F] [--enemy ENEMY | --ac N] [--enemy-hp N] [--format F] [--output FILE]`
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "break_even/break_even_output.h"
#include "commands/commands.h"
#include "commands/output_options.h"
#include "console/visible_text.h"

namespace {

// The range is optional so that a missing --range, which means a default range, can be told from
// one given as text; the figure has its default here instead.
struct BreakEvenOptions : OutputOptions {
  std::string field;
  std::vector<std::string> setUps;
  std::optional<std::string> range;
  std::string figure = "expected";
};

// Builds the request step by step, ending at the first fault with its status. The enemy is read
// before the set-ups because readSetUps takes it, and the first set-up before the bounds because
// the default range depends on its value of the field.
int runBreakEvenCommand(const BreakEvenOptions& options, CommandContext& context) {
  // The request, every fault of the command line named before anything runs.
  const std::vector<OutputFormat> formats = breakEvenFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "break-even");
  if (!format) return commandUsageError;
  BreakEvenRequest request;
  const std::optional<SetUpField> field = fieldNamed(options.field);
  if (!field) {
    return context.usageError("break-even: unknown field " + quotedText(options.field));
  }
  request.field = *field;
  std::string error;
  const std::optional<SweepFigure> figure = parseSweepFigure(options.figure, error);
  if (!figure) return context.usageError("break-even: " + error);
  request.figure = *figure;
  if (!readEnemy(options, context, "break-even", request.enemy)) return commandUsageError;
  if (needsEnemyHp(request.figure) && !request.enemy.hitPoints) {
    return context.usageError("break-even: --figure " + figureName(request.figure) +
                              " needs --enemy-hp N (or an enemy with hit points)");
  }
  // With --ac 50 and the field ac, two sources would set the same armour class, so the pair is
  // refused; hit points alone do not clash.
  if (request.field == SetUpField::ac && request.enemy.ac) {
    return context.usageError(
        std::string("break-even: the field sets the armour class, and so does ") +
        (options.ac ? "--ac" : "--enemy") + ": give --enemy-hp N for the hit points alone");
  }
  // The vector option takes one or more set-ups, so the count is held to two here, before the
  // indexing below relies on it. Three give "two set-ups, not 3".
  if (options.setUps.size() != 2) {
    return context.usageError("break-even: two set-ups, not " +
                              std::to_string(options.setUps.size()));
  }
  auto setUps = readSetUps(options.setUps, 2, options, context, "break-even", request.enemy);
  if (!setUps) return commandUsageError;
  request.first = (*setUps)[0];
  request.second = (*setUps)[1];
  // Puts the field and the range into one text for rangeFitsSetUps, for example "str=0..100";
  // without --range it is just "str=".
  const std::string text = std::string(fieldName(request.field)) + "=" + options.range.value_or("");
  SweepRange swept;
  swept.field = request.field;
  // Only the first set-up is checked, as a span of one: the second keeps its own value of the
  // field and supplies the figure to meet.
  if (!rangeFitsSetUps(text, swept, std::span(&request.first, 1), error)) {
    return context.usageError("break-even: " + error);
  }
  // The default comes from the field and the first set-up's own value: for str it is 0 to 200,
  // widened if that value lies outside. A --range replaces it whole.
  RangeBounds bounds = sensibleRange(request.field, request.first.setUp[request.field]);
  if (options.range) {
    const auto given = parseRangeBounds(*options.range, "FROM..TO[:STEP]", error);
    if (!given) {
      return context.usageError("break-even: --range " + quotedText(*options.range) + ": " + error);
    }
    bounds = *given;
  }
  // Default and given bounds both go through gridOf, so a range that parses can still be refused
  // here.
  std::optional<std::vector<Single>> values = gridOf(bounds, error);
  if (!values) {
    return context.usageError("break-even: --range " + quotedText(options.range.value_or("")) +
                              ": " + error);
  }
  // The ends are stored beside the grid itself, which is moved into the request, so values must
  // not be read after this.
  request.from = bounds.from;
  request.to = bounds.to;
  request.values = std::move(*values);

  // Nothing runs unless every value, and all of them together, can be worked
  // out in time.
  if (const auto refusal = breakEvenRefusal(request)) {
    return context.failure("break-even: " + *refusal);
  }

  const BreakEvenResult result =
      withProgress(context, "break-even", "values", request.values.size(),
                   [&](std::atomic<std::size_t>* done) { return runBreakEven(request, done); });
  if (!result.failure.empty()) return context.failure("break-even: " + visibleText(result.failure));

  return writeCommandOutput(options, context, "break-even",
                            breakEvenOutput(result, *format, printSettings(options, context)));
}

}  // namespace

CommandAction defineBreakEvenCommand(CLI::App& command, CommandContext& context) {
  // The options outlive this function through the lambda's copy of the pointer: CLI11 fills them
  // during the parse that follows, and the action reads them after it.
  auto options = std::make_shared<BreakEvenOptions>();
  command
      .add_option("FIELD", options->field, "the field of the first set-up to go through its range")
      ->required()
      ->type_name("");
  command
      .add_option("SET-UP", options->setUps,
                  "2 set-ups: MODE:FIELD=VALUE,..., LABEL=MODE:...,\nor a saved name")
      ->required()
      ->type_name("");
  // The optional stays empty unless the option is given, which is what selects the default range;
  // of several --range options the last counts.
  command
      .add_option("--range", options->range,
                  "FROM..TO[:STEP]: the values the field goes through (the\n"
                  "default: 0 to 200 for str, agi, req-str and req-agi, 0 to\n"
                  "100 for the rest, wider to take in the set-up's own value;\n"
                  "searched from 201 values unless STEP is given)")
      ->type_name("RANGE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command
      .add_option("--figure", options->figure,
                  "what is compared: expected (the default), pN, zero-chance,\n"
                  "hits-to-kill, kill-within-K (the last two need hit points:\n"
                  "--enemy-hp, or --enemy's)")
      ->type_name("FIGURE");
  addOutputOptions(command, *options, breakEvenFormats());
  command.footer(
      "The values of FIELD in the first set-up at which its figure equals the second's,\n"
      "each exact to the last digit a set-up's value can hold: every place in the\n"
      "range where the order of the two changes, with the direction, where they are\n"
      "level over a stretch, or \"never in this range\".\n"
      "Example:\n"
      "  damage-estimator break-even str \\\n"
      "      sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20 \\\n"
      "      axe=weapon:str=60,min=14,max=30,req-str=45,ac=30,blow=20,pierce=5\n");
  return [options, &context] { return runBreakEvenCommand(*options, context); };
}
