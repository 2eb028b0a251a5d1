// `damage-estimator allocate N FIELD,FIELD[,...] SET-UP [--goal G] [--enemy ENEMY | --ac N]
// [--enemy-hp N] [--format F] [--output FILE]`
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "allocate/allocate_output.h"
#include "commands/commands.h"
#include "commands/output_options.h"
#include "commands/set_up_warnings.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

// The arguments stay text as CLI11 stores them; runAllocateCommand turns them into values, since
// the field names can only be judged once the set-up's mode is known.
struct AllocateOptions : OutputOptions {
  std::string points;
  std::string fields;
  std::string setUp;
  std::string goal = "expected";
};

// N: a whole number of points, 0 or more, in plain digits.
std::optional<std::int64_t> pointsNamed(const std::string& text) {
  std::int64_t n = 0;
  const char* end = text.data() + text.size();
  // from_chars would take a leading minus, so signs are refused first: "-5" gives nothing rather
  // than a negative budget.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  const auto [stop, problem] = std::from_chars(text.data(), end, n);
  // The whole text must be used up: "40x" stops at the x and is refused, as is a number too large
  // for 64 bits, which sets problem.
  if (problem != std::errc() || stop != end) return std::nullopt;
  return n;
}

// FIELD,FIELD,...: each a field of the mode, each once.
std::optional<std::vector<SetUpField>> fieldsNamed(const std::string& text, Mode mode,
                                                   std::string& error) {
  std::vector<SetUpField> fields;
  std::size_t start = 0;
  // The bound is inclusive so that an empty last name is seen: for "str," the first pass leaves
  // start at 4, the text's size, and the second finds an empty name. Without a trailing comma
  // start ends one past the size and the loop stops.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string name = text.substr(start, end - start);
    start = end + 1;
    if (name.empty()) {
      error = text.empty() ? "no field to spend the points on"
                           : "an empty field name in " + quotedText(text);
      return std::nullopt;
    }
    const std::optional<SetUpField> field = fieldNamed(name);
    if (!field) {
      error = unknownFieldText(name);
      return std::nullopt;
    }
    if (!modeHasField(mode, *field)) {
      error = "a " + std::string(modeName(mode)) + " has no field " + quotedText(name);
      return std::nullopt;
    }
    if (std::find(fields.begin(), fields.end(), *field) != fields.end()) {
      error = "field " + quotedText(name) + " named twice";
      return std::nullopt;
    }
    fields.push_back(*field);
  }
  return fields;
}

// Reads the command line into a request in the order its parts depend on each other: the enemy
// before the set-up, because readSetUps takes it, and the set-up before the fields, which need its
// mode. The first fault ends the command with a status, so the search starts only on a complete
// request.
int runAllocateCommand(const AllocateOptions& options, CommandContext& context) {
  const std::vector<OutputFormat> formats = allocateFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "allocate");
  if (!format) return commandUsageError;
  AllocateRequest request;
  const std::optional<std::int64_t> points = pointsNamed(options.points);
  if (!points) {
    return context.usageError("allocate: N must be a whole number of points, 0 or more, not " +
                              quotedText(options.points));
  }
  request.points = *points;
  std::string error;
  const std::optional<ChosenFigure> goal = parseFigure(options.goal, error);
  if (!goal) return context.usageError("allocate: --goal: " + visibleText(error));
  request.goal = *goal;
  if (!readEnemy(options, context, "allocate", request.enemy)) return commandUsageError;
  // Checked after readEnemy, as the hit points may come from the enemy as well as from --enemy-hp.
  if (needsEnemyHp(request.goal) && !request.enemy.hitPoints) {
    return context.usageError("allocate: --goal " + figureName(request.goal) +
                              " needs --enemy-hp N (or an enemy with hit points)");
  }
  auto setUps = readSetUps(std::vector<std::string>{options.setUp}, 1, options, context, "allocate",
                           request.enemy);
  if (!setUps) return commandUsageError;
  request.setUp = std::move(setUps->front());
  const auto fields = fieldsNamed(options.fields, request.setUp.setUp.mode, error);
  if (!fields) return context.usageError("allocate: " + error);
  // An armour class already fixed for the enemy would compete with points put into the ac field,
  // so the two are refused together. The message names --enemy when --ac was not given.
  if (request.enemy.ac &&
      std::find(fields->begin(), fields->end(), SetUpField::ac) != fields->end()) {
    return context.usageError("allocate: the points would go into the armour class, which " +
                              std::string(options.ac ? "--ac" : "--enemy") + " sets");
  }
  request.fields = *fields;
  warnAboutSetUp(context, "allocate", request.setUp);

  if (const auto refusal = allocateRefusal(request)) {
    return context.failure("allocate: " + *refusal);
  }
  // The total goes to withProgress alone; runAllocate is handed the request and the counter.
  const std::size_t total = splitCount(request.points, request.fields.size() + 1);
  const AllocateResult result =
      withProgress(context, "allocate", "splits", total,
                   [&](std::atomic<std::size_t>* done) { return runAllocate(request, done); });
  if (!result.failure.empty()) return context.failure("allocate: " + visibleText(result.failure));
  return writeCommandOutput(options, context, "allocate",
                            allocateOutput(result, *format, printSettings(options, context)));
}

}  // namespace

CommandAction defineAllocateCommand(CLI::App& command, CommandContext& context) {
  // Shared because CLI11 writes into these members when it parses, after this function has
  // returned, and the action reads them later still: the copy held by the returned lambda keeps
  // them alive.
  auto options = std::make_shared<AllocateOptions>();
  command.add_option("N", options->points, "the points to spend, a whole number")
      ->required()
      ->type_name("");
  command.add_option("FIELDS", options->fields, "the fields to spend them on: FIELD,FIELD,...")
      ->required()
      ->type_name("");
  command.add_option("SET-UP", options->setUp, "the set-up, inline or saved")
      ->required()
      ->type_name("");
  // A repeated --goal is not an error: the last one counts, so --goal expected --goal hits-90 asks
  // for hits-90.
  command
      .add_option(
          "--goal", options->goal,
          "what the points are spent for: expected (the default), pN, zero-chance, hits-N "
          "(N above 0 and below 100: hits-90, hits-99.9), kill-within-K, hits-to-kill (the last "
          "three with --enemy-hp)")
      ->type_name("GOAL")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addOutputOptions(command, *options, allocateFormats());
  command.footer(
      "The best split of N points over the fields, exactly: its figures, the splits\n"
      "within 1% of it (1 percentage point for a chance), the trade-off between\n"
      "expected damage, chance of 0 and with --enemy-hp the hits for a 90% kill,\n"
      "and the best split of every budget up to N with the order to buy the points\n"
      "in (or where a player would have to re-spend).\n"
      "Example:\n"
      "  damage-estimator allocate 40 str,agi \\\n"
      "      bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40,blow=10,pierce=10 \\\n"
      "      --enemy-hp 1000 --goal hits-90\n");
  // The context is held by reference, so it must outlive the action.
  return [options, &context] { return runAllocateCommand(*options, context); };
}
