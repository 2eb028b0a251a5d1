/*
 * Declares the options shared by the commands that print figures and turns the raw text they leave
 * into checked values. Parsing only fills OutputOptions; readFormat, readEnemy and readSetUps
 * judge it afterwards. The FigureEnemy that readEnemy fills is applied to the set-ups by
 * readSetUps, so readEnemy has to run first. printSettings and writeCommandOutput both decide by
 * writesToFile, which keeps the terminal's style out of a file.
 */
#include "commands/output_options.h"

#include "console/suggestions.h"
#include "console/visible_text.h"
#include "lifecycle/command_line.h"
#include "setups/set_up_text.h"

// CLI11 keeps references to the fields of options, so the caller must keep the object alive until
// parsing is over.
void addOutputOptions(CLI::App& command, OutputOptions& options,
                      std::span<const OutputFormat> formats) {
  command
      .add_option("--enemy", options.enemy,
                  "the figures against this enemy, saved or inline\n"
                  "(ac=N,hp=N): its armour class in place of each set-up's\n"
                  "own, its hit points for the hits to kill")
      ->type_name("ENEMY")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_option("--ac", options.ac, "against armour class N, in place of each set-up's own")
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command
      .add_option("--enemy-hp", options.enemyHp, "also the hits to kill an enemy of N hit points")
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::string offered = formatList(formats);
  // formats must not be empty. The label lands after the first name, so the help is true only
  // while that name is the initial value of OutputOptions::format, "text".
  offered.insert(formatName(formats.front()).size(), " (the default)");
  command.add_option("--format", options.format, offered)
      ->type_name("FORMAT")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command
      .add_option("-o,--output", options.output,
                  "write to FILE instead, replaced whole (- is standard output)")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::optional<OutputFormat> readFormat(const OutputOptions& options,
                                       std::span<const OutputFormat> formats,
                                       const CommandContext& context, std::string_view command) {
  const std::optional<OutputFormat> format = formatNamed(options.format);
  for (OutputFormat offered : formats) {
    // A name unknown to formatNamed gives an empty optional, which equals no offered format; it
    // ends in the same message as a known format this command does not offer.
    if (format == offered) return format;
  }
  std::vector<std::string_view> names;
  for (OutputFormat offered : formats) names.push_back(formatName(offered));
  std::string meant = didYouMean(options.format, names);
  if (!meant.empty()) meant = " (" + meant + ")";
  (void)context.usageError(std::string(command) + ": --format must be " + formatList(formats) +
                           ", not " + quotedText(options.format) + meant);
  return std::nullopt;
}

bool readEnemy(const OutputOptions& options, const CommandContext& context,
               std::string_view command, FigureEnemy& enemy) {
  const std::string prefix = std::string(command) + ": ";
  enemy = FigureEnemy{};
  if (options.enemyHp) {
    enemy.hitPoints = hitPointsNamed(*options.enemyHp);
    if (!enemy.hitPoints) {
      (void)context.usageError(prefix + "--enemy-hp needs a positive number of hit points, not " +
                               quotedText(*options.enemyHp));
      return false;
    }
  }
  if (options.enemy && options.ac) {
    (void)context.usageError(prefix +
                             "--enemy and --ac both give the armour class: give one of them");
    return false;
  }
  if (options.ac) {
    std::string problem;
    enemy.ac = answerValue(*options.ac, problem);
    if (!enemy.ac) {
      (void)context.usageError(prefix + "--ac: " + problem);
      return false;
    }
  }
  if (options.enemy) {
    const std::optional<NamedEnemy> named = context.enemy(*options.enemy);
    if (!named) return false;
    // figureEnemyOf replaces the whole enemy, so the --enemy-hp value is set aside first. With
    // --enemy-hp 500, an enemy without hit points ends up with 500, while one that has 300 of its
    // own is refused.
    const std::optional<double> given = enemy.hitPoints;
    enemy = figureEnemyOf(*named);
    if (given && enemy.hitPoints) {
      (void)context.usageError(prefix + "--enemy-hp and the hit points of --enemy " +
                               quotedText(*options.enemy) + " (" +
                               hitPointsValueText(*enemy.hitPoints) + "): give one of them");
      return false;
    }
    if (given) enemy.hitPoints = given;
  }
  return true;
}

std::optional<std::vector<NamedSetUp>> readSetUps(std::span<const std::string> arguments,
                                                  std::size_t most, const OutputOptions& options,
                                                  const CommandContext& context,
                                                  std::string_view command, FigureEnemy& enemy) {
  // The count and --output are checked before any set-up is read, so a plain command line fault
  // costs no file access.
  if (arguments.size() > most) {
    (void)context.usageError(std::string(command) + ": at most " + std::to_string(most) +
                             " set-ups, not " + std::to_string(arguments.size()));
    return std::nullopt;
  }
  if (options.output && options.output->empty()) {
    (void)context.usageError(std::string(command) + ": --output needs a file name");
    return std::nullopt;
  }
  std::optional<std::vector<NamedSetUp>> setUps = context.setUps(arguments);
  if (setUps) applyEnemy(enemy, *setUps);
  return setUps;
}

PrintSettings printSettings(const OutputOptions& options, const CommandContext& context) {
  PrintSettings settings;
  settings.version = programVersion();
  // A reference into settings: what is set through it is what gets returned.
  TextStyle& style = settings.text;
  style.utf8 = context.utf8;
  // Output to a file or a pipe keeps the default width, names and marks; only the character set
  // chosen above applies to it.
  if (writesToFile(options) || !context.outputIsTerminal) return settings;
  style.width = context.terminalWidth;
  style.utf8Names = context.utf8;
  style.marks = context.style;
  return settings;
}

bool writesToFile(const OutputOptions& options) { return options.output && *options.output != "-"; }

int writeCommandOutput(const OutputOptions& options, CommandContext& context,
                       std::string_view command, const std::string& output) {
  if (writesToFile(options)) {
    std::string error;
    if (!context.writeFile(*options.output, output, false, error)) {
      return context.failure(std::string(command) + ": " + error);
    }
    return commandSucceeded;
  }
  if (!context.writeOutput(output)) return context.outputFailed();
  return commandSucceeded;
}

std::string programVersion() {
  std::string text = versionText();
  // Cuts up to and including the last space: in "damage-estimator 1.0.0\n" that is 17 characters,
  // leaving "1.0.0\n". Without a space, npos + 1 wraps to 0 and nothing is cut.
  text.erase(0, text.rfind(' ') + 1);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
