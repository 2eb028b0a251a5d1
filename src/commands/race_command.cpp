// `damage-estimator race SET-UP SET-UP... [--enemy ENEMY | --ac N] [--enemy-hp N]
//  [--format F] [--output FILE]`
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/output_options.h"
#include "console/visible_text.h"
#include "race/race_output.h"

namespace {

// Derives from OutputOptions so that the shared functions take it as it stands.
struct RaceOptions : OutputOptions {
  std::vector<std::string> setUps;
};

// The steps build on each other: the enemy is read before the set-ups because readSetUps applies
// its armour class to them, and the refusal is asked for only once the request is complete.
int runRaceCommand(const RaceOptions& options, CommandContext& context) {
  // The request, every fault of the command line named before anything runs.
  const std::vector<OutputFormat> formats = raceFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "race");
  if (!format) return commandUsageError;
  RaceRequest request;
  // The spread is requested only when the chosen format prints it, so the format has to be known
  // first.
  request.spread = printsSpread(*format);
  if (!readEnemy(options, context, "race", request.enemy)) return commandUsageError;
  // readEnemy accepts an enemy without hit points, but a race has no finish without them.
  if (!request.enemy.hitPoints) {
    return context.usageError(
        "race: the enemy's hit points are needed (--enemy-hp N, or an enemy with hit points)");
  }
  // Too few set-ups are refused here, before any is read; too many are left to readSetUps, which
  // is given mostRaced.
  if (options.setUps.size() < fewestRaced) {
    return context.usageError("race: at least " + std::to_string(fewestRaced) + " set-ups, not " +
                              std::to_string(options.setUps.size()));
  }
  auto setUps = readSetUps(options.setUps, mostRaced, options, context, "race", request.enemy);
  if (!setUps) return commandUsageError;
  request.setUps = std::move(*setUps);

  // Nothing runs unless every set-up can be worked out in about a second.
  if (const auto refusal = raceRefusal(request)) return context.failure("race: " + *refusal);

  // The total is the number of set-ups, so runRace has to count finished set-ups in done for the
  // progress line to be right.
  const RaceResult result =
      withProgress(context, "race", "set-ups", request.setUps.size(),
                   [&](std::atomic<std::size_t>* done) { return runRace(request, done); });
  if (!result.failure.empty()) return context.failure("race: " + visibleText(result.failure));

  return writeCommandOutput(options, context, "race",
                            raceOutput(result, *format, printSettings(options, context)));
}

}  // namespace

CommandAction defineRaceCommand(CLI::App& command, CommandContext& context) {
  // Parsing writes to these options and the action reads them, both after this function has
  // returned; the action's copy of the pointer keeps them alive.
  auto options = std::make_shared<RaceOptions>();
  command.add_option("SET-UP", options->setUps, "2 to 8 set-ups, inline or saved")
      ->required()
      ->type_name("");
  addOutputOptions(command, *options, raceFormats());
  // get_option throws for an option not yet added, so addOutputOptions has to come first. The
  // shared description calls the hit points an extra, which does not hold for a race.
  command.get_option("--enemy-hp")
      ->description("the enemy's hit points (needed, unless --enemy\ngives them)");
  command.footer(
      "Each set-up fights an enemy of N hit points of its own (or --enemy's), all at\n"
      "the same pace, one hit each a round; a set-up wins a fight when it needs fewer\n"
      "hits than every other, and the fight is a tie when the fewest hits are shared.\n"
      "Shows each set-up's chance to kill first, the chance of a tie and the expected\n"
      "rounds until the first kill, from the exact distributions of the hits to kill,\n"
      "and how far the chances can be off; with two set-ups, one line to quote. csv and\n"
      "json also give the bounds of every chance and the game's spread (the average\n"
      "the dialogue prints, over 1000 runs with the clock stepped through a day).\n"
      "Example:\n"
      "  damage-estimator race \\\n"
      "      mace=weapon:str=60,min=19,max=29,req-str=30,ac=20,blow=20,pierce=10 \\\n"
      "      halberd=weapon:str=60,min=8,max=34,req-str=45,ac=20,blow=10,pierce=25 \\\n"
      "      --enemy-hp 500\n");
  return [options, &context] { return runRaceCommand(*options, context); };
}
