// The whole command line: the first argument picks a subcommand from the
// table below, and anything else is the dialogue's. Each subcommand is
// parsed by CLI11 on its own, so its --help and its errors speak of it alone. The dialogue keeps
// its own parser (lifecycle/command_line.h): its messages and statuses are fixed, and CLI11 would
// take "--exact=false" as a flag's value where the dialogue refuses any value after a flag.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "console/suggestions.h"
#include "console/text_columns.h"
#include "console/visible_text.h"
#include "errors/run_time_error.h"
#include "host/standard_streams.h"
#include "numerics/float_settings.h"

namespace {

struct Subcommand {
  std::string_view name;
  std::string_view description;
  CommandDefiner define;
};

constexpr std::array<Subcommand, 11> subcommands = {{
    {"compare", "The figures of up to 8 set-ups side by side.", &defineCompareCommand},
    {"sweep", "One figure of set-ups over a range of one field.", &defineSweepCommand},
    {"explain", "How a hit of a set-up is worked out, step by step.", &defineExplainCommand},
    {"allocate", "The best split of N points over some fields.", &defineAllocateCommand},
    {"race", "Who kills an enemy first, and how often.", &defineRaceCommand},
    {"break-even", "Where one set-up's figure meets another's, over a field.",
     &defineBreakEvenCommand},
    {"save", "Keep a set-up under a name.", &defineSaveCommand},
    {"list", "The saved set-ups, one per line: name and mode.", &defineListCommand},
    {"show", "A saved set-up in the form a command line takes.", &defineShowCommand},
    {"remove", "Forget a saved set-up.", &defineRemoveCommand},
    {"enemy", "Saved enemies: save, list, show, remove.", &defineEnemyCommand},
}};

const Subcommand* subcommandNamed(std::string_view name) {
  for (const Subcommand& subcommand : subcommands) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

constexpr std::size_t helpWidth = 80;

// The usage line first, as in the program's own --help, then what the
// command does, its arguments and options, and the footer with an example.
class HelpFormatter : public CLI::Formatter {
 public:
  // A positional's name is its placeholder already: no type after it
  // ("SET-UP ... REQUIRED", not "SET-UP TEXT ... REQUIRED").
  std::string make_option_opts(const CLI::Option* option) const override {
    std::string opts = CLI::Formatter::make_option_opts(option);
    if (option->get_positional() && !option->get_type_name().empty()) {
      const std::string type = " " + get_label(option->get_type_name());
      if (opts.starts_with(type)) opts.erase(0, type.size());
    }
    return opts;
  }

  // Descriptions fill the rest of an 80-column line after the names' column
  // and go on at that column, as the program's own --help does: broken
  // between words only, each line as full as the next word allows.
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string wrapped;
    for (const std::string& line :
         wrapWords(option->get_description(), static_cast<int>(helpWidth - get_column_width()))) {
      if (!wrapped.empty()) wrapped += '\n';
      wrapped += line;
    }
    return wrapped;
  }

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    return make_usage(app, std::move(name)) + make_description(app) + make_positionals(app) +
           make_groups(app, mode) + make_subcommands(app, mode) + "\n" + make_footer(app);
  }
};

// The option `name` of `command` or of one of its subcommands (enemy save's
// --force), or nothing.
const CLI::Option* optionNamed(const CLI::App& command, const std::string& name) {
  if (const CLI::Option* own = command.get_option_no_throw(name)) return own;
  for (const CLI::App* sub : command.get_subcommands({})) {
    if (const CLI::Option* found = optionNamed(*sub, name)) return found;
  }
  return nullptr;
}

// "--OPTION=" with nothing after the sign, for an option that takes a value:
// CLI11 would take the next argument as the value instead (so that
// "--output= sword" writes a file named "sword"); and "--FLAG=..." for a
// flag, which takes none. The message for the first such argument before
// "--", or nothing.
std::optional<std::string> misusedEqualsSign(const CLI::App& command,
                                             std::span<const std::string> arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string::npos) continue;
    const std::string option = argument.substr(0, equals);
    const CLI::Option* known = optionNamed(command, option);
    if (known == nullptr || known->get_positional()) continue;  // CLI11 names unknown ones
    if (known->get_items_expected_max() == 0) return option + " takes no value";
    if (equals + 1 == argument.size()) {
      return option + (option == "--set-ups" ? " needs a folder" : " needs a value");
    }
  }
  return std::nullopt;
}

// "--enemy-hp", "-o", ...: what the command's options are called.
std::vector<std::string> optionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) continue;
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// The first argument CLI11 left over, said as the dialogue says it; after
// "--" nothing is an option. With `optionsOnly`, only an unknown option
// counts: a missing positional is then the better message for the rest.
std::optional<std::string> leftOverMessage(const CLI::App& command, bool optionsOnly) {
  bool optionsEnded = false;
  for (const std::string& left : command.remaining(true)) {
    if (left == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    const bool option = !optionsEnded && left.size() > 1 && left.front() == '-';
    if (optionsOnly && !option) continue;
    if (!option) return "unexpected argument " + quotedText(left);
    std::string meant = didYouMean(left.substr(0, left.find('=')), optionNames(command));
    if (!meant.empty()) meant = " (" + meant + ")";
    return "unknown option " + quotedText(left) + meant;
  }
  return std::nullopt;
}

// CLI11's messages end in a period or a line end now and then.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  return text;
}

}  // namespace

bool isSubcommandName(std::string_view argument) { return subcommandNamed(argument) != nullptr; }

std::vector<std::string_view> subcommandNames() {
  std::vector<std::string_view> names;
  for (const Subcommand& subcommand : subcommands) names.push_back(subcommand.name);
  return names;
}

int runSubcommand(std::span<const std::string> arguments, CommandContext& context) {
  const Subcommand* subcommand = arguments.empty() ? nullptr : subcommandNamed(arguments[0]);
  if (subcommand == nullptr) return context.usageError("no command");
  const std::string name(subcommand->name);

  startStandardStreams();
  CLI::App command{std::string(subcommand->description), "damage-estimator " + name};
  command.formatter(std::make_shared<HelpFormatter>());
  command.get_formatter()->column_width(24);
  command.set_help_flag("-h,--help", "show this help and exit");
  auto folder = std::make_shared<std::string>();
  CLI::Option* setUps = command.add_option("--set-ups", *folder, "the folder of the saved set-ups")
                            ->type_name("DIR")
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  const CommandAction action = subcommand->define(command, context);

  if (const auto message = misusedEqualsSign(command, arguments.subspan(1))) {
    return context.usageError(name + ": " + *message);
  }

  // CLI11 takes the arguments last first.
  std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  std::reverse(rest.begin(), rest.end());
  try {
    command.parse(rest);
  } catch (const CLI::CallForHelp&) {
    return context.writeOutput(command.help()) ? commandSucceeded : context.outputFailed();
  } catch (const CLI::ExtrasError&) {
    const auto message = leftOverMessage(command, false);
    return context.usageError(name + ": " + message.value_or("unexpected argument"));
  } catch (const CLI::ParseError& problem) {
    // Positionals are checked before what is left over: an unknown option
    // that took a positional's place is the fault to name.
    if (const auto message = leftOverMessage(command, true)) {
      return context.usageError(name + ": " + *message);
    }
    return context.usageError(name + ": " + visibleText(oneLine(problem.what())));
  }
  if (setUps->count() > 0) {
    if (folder->empty()) return context.usageError(name + ": --set-ups needs a folder");
    context.setUpsOption = *folder;
  }
  // As the dialogue ends: one line and status 1, never an abort.
  try {
    return action();
  } catch (const std::bad_alloc&) {
    return context.failure(name + ": unexpected failure: out of memory");
  } catch (const std::exception& problem) {
    return context.failure(name + ": unexpected failure: " + visibleText(problem.what()));
  } catch (const ProgramEnd& end) {
    return context.failure(name + ": unexpected failure: " + std::string(errorMessage(end.number)));
  } catch (...) {
    return context.failure(name + ": unexpected failure");
  }
}

int runCommandLine(int argc, char** argv) {
  // Before anything opens a file, for every command: no file of the
  // program's own may become its standard input or output.
  holdClosedStandardDescriptors();
  if (argc > 1 && isSubcommandName(argv[1])) {
    CommandContext context = processCommandContext();
    establishFloatSettings();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return runSubcommand(arguments, context);
  }
  // A slip in a command's name ("compre") is said as one: the dialogue's
  // own message would read as if there were no commands. Anything else is
  // the dialogue's to refuse or run.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string meant = didYouMean(argv[1], subcommandNames());
    if (!meant.empty()) {
      return dialogueCommandContext().usageError("unknown command " + quotedText(argv[1]) + " (" +
                                                 meant + ")");
    }
  }
  return runDialogue(argc, argv);
}
