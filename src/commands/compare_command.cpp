// `damage-estimator compare SET-UP... [--baseline NAME] [--enemy ENEMY | --ac N] [--enemy-hp N]
//  [--format F] [--output FILE]`, and with `--vs ENEMY[:WEIGHT],... [--figure F]` the
//  table of the set-ups by those enemies.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/output_options.h"
#include "compare/compare_output.h"
#include "compare/versus_output.h"
#include "console/suggestions.h"
#include "console/visible_text.h"
#include "host/system_clock.h"
#include "setups/enemy_list.h"

namespace {

// Turns a parsed compare command line into one of two tables: the set-ups side by side, or with
// --vs the set-ups by several enemies. defineCompareCommand binds the options to a shared
// CompareOptions, and the action it returns enters runCompareCommand, which hands over to
// runVersusCommand when --vs was given. Both fill a request in a fixed order (format, enemy,
// set-ups), since later steps use what earlier ones read, then ask for a refusal, evaluate and
// write. baselineOf and readVersusEnemies report a usage error themselves and return nothing, so
// their callers only pass the status on.
struct CompareOptions : OutputOptions {
  std::vector<std::string> setUps;
  std::optional<std::string> versus;    // --vs
  std::optional<std::string> figure;    // --figure, of the --vs table
  std::optional<std::string> baseline;  // --baseline
};

// The set-up --baseline names among the set-ups as they are shown; a usage
// error naming the ones it could have meant otherwise.
std::optional<std::size_t> baselineOf(const CompareOptions& options,
                                      std::span<const NamedSetUp> setUps,
                                      const CommandContext& context) {
  // The index 0 comes back inside a filled optional, so callers must test the optional and not the
  // number: an empty one means that a fault was already reported.
  if (!options.baseline) return 0;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < setUps.size(); ++i) {
    // The match is on the name as stored, while the names gathered for the message are in their
    // visible form. With set-ups sword, axe and bow, --baseline axe returns 1. The list is
    // complete by the time it is used, because the message is reached only when no name matched.
    if (setUps[i].name == *options.baseline) return i;
    names.push_back(visibleText(setUps[i].name));
  }
  const std::string meant = didYouMean(*options.baseline, names);
  (void)context.usageError("compare: --baseline " + quotedText(*options.baseline) +
                           " is none of the set-ups (" +
                           (meant.empty() ? "they are " + nameList(names) : meant) + ")");
  return std::nullopt;
}

// The enemies of --vs, with the hit points of --enemy-hp for those that have
// none of their own; nothing (the usage error reported) at a fault.
std::optional<std::vector<VersusEnemy>> readVersusEnemies(const CompareOptions& options,
                                                          const FigureEnemy& given,
                                                          const CommandContext& context) {
  std::string error;
  // An empty result comes with its reason in error, which gets the command's prefix below.
  const auto items = parseEnemyList(*options.versus, error);
  if (!items) {
    (void)context.usageError("compare: " + error);
    return std::nullopt;
  }
  // The number of enemies is checked before the first one is looked up, so a list that is too long
  // costs no lookups.
  if (items->size() > maxVersusEnemies) {
    (void)context.usageError("compare: --vs: at most " + std::to_string(maxVersusEnemies) +
                             " enemies, not " + std::to_string(items->size()));
    return std::nullopt;
  }
  std::vector<VersusEnemy> enemies;
  bool filled = false;  // --enemy-hp gave some enemy its hit points
  for (const EnemyListItem& item : *items) {
    // Each item is held against the first, which is enough to find a mix of weighted and
    // unweighted ones. In goblin:30,troll the item troll differs and is itself the one without a
    // weight; in goblin,troll:60 the item troll has one, so the message names the first, goblin.
    if (item.weight.has_value() != items->front().weight.has_value()) {
      const EnemyListItem& without = item.weight ? items->front() : item;
      (void)context.usageError("compare: --vs: give every enemy a weight or none (" +
                               quotedText(without.argument) + " has none)");
      return std::nullopt;
    }
    const std::optional<NamedEnemy> named = context.enemy(item.argument);
    if (!named) return std::nullopt;
    // An enemy written inline has no name, so its own text serves as one. The text is made before
    // --enemy-hp is filled in below, so the label does not show hit points that came from there.
    VersusEnemy enemy{named->name.empty() ? enemyText(named->enemy) : named->name, named->enemy,
                      item.weight};
    // Hit points of the enemy's own win: with --enemy-hp 500, an enemy saved with 800 keeps 800
    // and one without gets 500. The flag filled turns true only when a value was really handed
    // over, which the check after the loop relies on.
    if (!enemy.enemy.hitPoints) {
      enemy.enemy.hitPoints = given.hitPoints;
      filled = filled || given.hitPoints;
    }
    // As for set-ups: a reader keyed by name would take two for one.
    for (std::size_t j = 0; j < enemies.size(); ++j) {
      // The new enemy is not in the list yet, so its position is the size plus one. For
      // goblin,troll,goblin the clash is found at j = 0 with two enemies stored, and the message
      // says 1 and 3.
      if (enemies[j].name != enemy.name) continue;
      (void)context.usageError("compare: --vs: enemies " + std::to_string(j + 1) + " and " +
                               std::to_string(enemies.size() + 1) + " are both named " +
                               quotedText(enemy.name));
      return std::nullopt;
    }
    enemies.push_back(std::move(enemy));
  }
  // Never a value given for nothing.
  if (given.hitPoints && !filled) {
    (void)context.usageError(
        "compare: --enemy-hp gives hit points to no enemy of --vs: each has its own");
    return std::nullopt;
  }
  return enemies;
}

// compare --vs: the set-ups by the enemies, in the command's one shape.
int runVersusCommand(const CompareOptions& options, CommandContext& context) {
  if (options.baseline) {
    return context.usageError("compare: --baseline is of the set-ups side by side, not of --vs");
  }
  const std::vector<OutputFormat> formats = versusFormats();
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "compare --vs");
  if (!format) return commandUsageError;
  VersusRequest request;
  // Set from the format before the run, since some formats print more than the one chosen figure.
  request.everyFigure = printsEveryFigure(*format);
  std::string figureError;
  // There are three outcomes: a figure, no figure with an error text, and no figure with no text.
  // The last means the name is unknown and gets the list of figures and a suggestion.
  const std::optional<VersusFigure> figure =
      versusFigureNamed(options.figure.value_or("expected"), figureError);
  if (!figure && !figureError.empty())
    return context.usageError("compare: --figure: " + figureError);
  // Reading options.figure here relies on the default name "expected" being a known figure; only a
  // --figure that was really given may get this far.
  if (!figure) {
    std::vector<std::string_view> keys;
    for (const VersusFigure& f : versusFigures()) keys.push_back(f.key);
    std::string meant = didYouMean(*options.figure, keys);
    if (!meant.empty()) meant = "; " + meant;
    return context.usageError("compare: --figure must be " + versusFigureList() + ", not " +
                              quotedText(*options.figure) + meant);
  }
  request.figure = *figure;
  FigureEnemy given;
  if (!readEnemy(options, context, "compare", given)) return commandUsageError;
  // --enemy-hp alone has to pass this check, because readVersusEnemies hands it to the enemies
  // without hit points. Only an enemy or armour class for the whole table clashes with --vs.
  if (given.given()) {
    return context.usageError("compare: --vs names the enemies: --" +
                              std::string(options.ac ? "ac" : "enemy") + " does not go with it");
  }
  auto enemies = readVersusEnemies(options, given, context);
  if (!enemies) return commandUsageError;
  request.enemies = std::move(*enemies);
  // This has to follow readVersusEnemies, so that hit points filled in from --enemy-hp count. The
  // first enemy still without any is the one named.
  if (request.figure.kill) {
    for (const VersusEnemy& e : request.enemies) {
      if (e.enemy.hitPoints) continue;
      return context.usageError("compare: --figure " + request.figure.key +
                                " needs the hit points of every enemy: " + quotedText(e.name) +
                                " has none (give it hp=N, or --enemy-hp N)");
    }
  }
  // Past the check above, given can bring in hit points but no armour class; those of the table
  // come from request.enemies.
  auto setUps = readSetUps(options.setUps, maxCompared, options, context, "compare", given);
  if (!setUps) return commandUsageError;
  request.setUps = std::move(*setUps);

  if (const auto refusal = versusRefusal(request)) return context.failure("compare: " + *refusal);

  // Progress is counted in pairs, not set-ups: 3 set-ups against 4 enemies make a total of 12.
  const VersusResult result = withProgress(
      context, "compare", "set-ups against enemies", request.setUps.size() * request.enemies.size(),
      [&](std::atomic<std::size_t>* done) { return runVersus(request, done); });
  if (!result.failure.empty()) return context.failure("compare: " + visibleText(result.failure));

  return writeCommandOutput(options, context, "compare",
                            versusOutput(result, *format, printSettings(options, context)));
}

// Whether --vs was given is settled first, because --figure is an error only without it. The same
// order lets runVersusCommand refuse --baseline, which belongs to the table made here.
int runCompareCommand(const CompareOptions& options, CommandContext& context) {
  if (options.versus) return runVersusCommand(options, context);
  if (options.figure) {
    return context.usageError("compare: --figure is the figure of the --vs table: give --vs too");
  }
  // The request, every fault of the command line named before anything runs.
  const std::vector<OutputFormat> formats = compareFormats();
  // The format is read before the request is built because it decides whether the distributions
  // are asked for.
  const std::optional<OutputFormat> format = readFormat(options, formats, context, "compare");
  if (!format) return commandUsageError;
  CompareRequest request;
  request.distributions = printsDistributions(*format);
  if (!readEnemy(options, context, "compare", request.enemy)) return commandUsageError;
  auto setUps = readSetUps(options.setUps, maxCompared, options, context, "compare", request.enemy);
  if (!setUps) return commandUsageError;
  request.setUps = std::move(*setUps);
  // The baseline is looked up in the set-ups as read, not in the arguments as typed, since only
  // the former carry the names shown. It therefore has to come after readSetUps, and the index
  // holds only while the order of request.setUps is left alone.
  const std::optional<std::size_t> baseline = baselineOf(options, request.setUps, context);
  if (!baseline) return commandUsageError;
  request.baseline = *baseline;

  // Nothing runs unless every set-up can be worked out in about a second.
  if (const auto refusal = compareRefusal(request)) return context.failure("compare: " + *refusal);

  // Set-ups near the budget take seconds together: never a silent wait.
  const CompareResult result = withProgress(
      context, "compare", "set-ups", request.setUps.size(), [&](std::atomic<std::size_t>* done) {
        // runCompare gets a maker of clocks instead of a clock: each call gives a new SystemClock
        // that belongs to the caller.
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
  // Only the lower bound is laid down here, by required(). The upper one is maxCompared, which
  // readSetUps is given after the parse.
  command.add_option("SET-UP", options->setUps, "1 to 8 set-ups, inline or saved")
      ->required()
      ->type_name("");
  // With TakeLast a repeated option is no error and the last value counts: --baseline sword
  // --baseline axe means axe. --vs and --figure below do the same.
  command
      .add_option("--baseline", options->baseline,
                  "the set-up the others' expected damage is compared with (the first unless "
                  "given), by the name it is shown under")
      ->type_name("NAME")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Whether --vs is present is not known before the parse, so the options are declared with the
  // formats of the side-by-side table; runVersusCommand reads --format against versusFormats
  // instead.
  addOutputOptions(command, *options, compareFormats());
  command
      .add_option("--vs", options->versus,
                  "a table of the set-ups by up to 8 enemies instead:\n"
                  "ENEMY,ENEMY,... (saved names or inline ac=N,hp=N), each\n"
                  "with :WEIGHT for a weighted score and the best for\n"
                  "that mix (goblin:30,troll:60,knight:10)")
      ->type_name("ENEMIES")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // No default is stored in the option: it stays empty when not given, which is how
  // runCompareCommand tells a stray --figure without --vs. The name "expected" is put in later, by
  // runVersusCommand.
  command
      .add_option("--figure", options->figure,
                  "the figure of the --vs table: expected (the default),\n"
                  "smallest, largest, p5, p50, p95, zero-chance, and with\n"
                  "every enemy's hit points hits-to-kill, hits-50,\n"
                  "hits-90, hits-99 or any hits-N (hits-95, hits-99.9)")
      ->type_name("FIGURE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.footer(
      "A set-up: MODE:FIELD=VALUE,... or LABEL=MODE:FIELD=VALUE,..., or the name of\n"
      "a saved set-up, with fields changed if wanted (sword,str=70 or\n"
      "strong=sword,str=70); damage-estimator --help lists the modes and fields.\n"
      "For each set-up: the game's estimate (its 10,000 hits as the dialogue plays\n"
      "them: average, largest, smallest), the exact figures of one hit (expected,\n"
      "sd, smallest, largest, p5, p50, p95, chance of 0), with --enemy-hp the hits to\n"
      "kill, and the difference from the first set-up (or --baseline); the best of\n"
      "each row marked, and a line naming the best. markdown is the table for a forum.\n"
      "An enemy (--enemy NAME or ac=N,hp=N, see damage-estimator enemy --help)\n"
      "puts its armour class in place of each set-up's own; --vs gives one table of\n"
      "the set-ups by several enemies instead.\n"
      "Example:\n"
      "  damage-estimator compare \\\n"
      "      sword=weapon:str=40,min=10,max=25,ac=20,blow=10,pierce=20 \\\n"
      "      bow=bow:str=25,agi=30,min=14,max=30,ac=20,blow=10,pierce=10 --enemy-hp 500\n"
      "  damage-estimator compare sword sword,str=70 --enemy troll\n"
      "  damage-estimator compare sword axe --vs goblin:30,troll:60,ac=25,hp=400:10\n");
  // The options are still unfilled at this point and get their values in the parse, before the
  // action runs. The context is captured by reference and must outlive the action.
  return [options, &context] { return runCompareCommand(*options, context); };
}
