// The dialogue's own command line. Written out by hand rather than through the
// subcommands' parser: a handful of options whose messages and statuses are
// fixed (the tests and the manual hold them), and a parse that stays pure, so
// that every case is a table row in the tests.
#include "lifecycle/command_line.h"

#include "console/visible_text.h"

namespace {

// Used by versionText() and usageErrorLine(); the help text spells the name out inside its
// literal, so a new name has to be changed there too.
constexpr std::string_view programName = "damage-estimator";

// Arguments and values repeated in an error message go through here. Option names are put in bare,
// since by then they have matched a known literal.
std::string quoted(std::string_view text) { return quotedText(text); }

}  // namespace

// One pass from left to right fills a local CommandLine and returns at the first unusable
// argument, with commandLine empty and error set. File names, the set-up name and the folder are
// copied into strings, so those fields do not depend on the caller's arguments staying alive. An
// empty span skips the loop and gives the defaults, with the action run.
CommandLineParse parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine result;
  bool help = false;
  bool version = false;
  // Once set it is never cleared, so the check at the top of the loop also catches a second "--":
  // "-- --" is an error, while a single "--" at the end is accepted.
  bool optionsEnded = false;
  // An index rather than a range loop, because an option that takes its value from the next
  // argument has to move i past it.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // The dialogue takes no operands (its answers come from the questions),
    // so after "--" every argument is an error, not a file name.
    if (optionsEnded) {
      return {std::nullopt, "unexpected argument " + quoted(argument) +
                                " (the program asks its questions itself)"};
    }
    // Without this test "--" would fall through to the last branches and be reported as an unknown
    // option.
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Only long options take "=VALUE"; "-x=1" is simply an unknown option.
    std::string_view name = argument;
    std::optional<std::string_view> attached;
    if (argument.starts_with("--")) {
      // The first "=" splits, so a value may hold more of them: "--save-as=a=b" gives the name
      // "--save-as" and the value "a=b". "--save-as=" attaches an empty value, which is not the
      // same as none: the next argument is then left alone and the option's own branch refuses the
      // empty text.
      if (const auto equals = argument.find('='); equals != std::string_view::npos) {
        name = argument.substr(0, equals);
        attached = argument.substr(equals + 1);
      }
    }
    // An option with a value must stand here as well as in the chain below. Left out here, its
    // "=VALUE" form would be refused as unknown, and its separate form would reach its branch with
    // an empty value.
    const bool takesValue = name == "--enemy-hp" || name == "--clock-record" ||
                            name == "--clock-replay" || name == "--save-as" || name == "--set-ups";
    // Settled before the chain below, which compares only the name and would otherwise take
    // "--help=x" for "--help". The known flags get a message of their own; another name, as in
    // "--colour=red", is quoted whole with its value.
    if (!takesValue && attached) {
      if (name == "--help" || name == "--version" || name == "--exact" || name == "--histogram") {
        return {std::nullopt, std::string(name) + " takes no value"};
      }
      return {std::nullopt, "unknown option " + quoted(argument)};
    }
    // A value is the rest after "=" or the next argument whatever it looks
    // like, so "--save-as -x" names the set-up "-x".
    std::string_view value;
    if (takesValue) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < arguments.size()) {
        // The increment uses the value up, so the loop does not read it again as an option: with
        // "--enemy-hp 40 --exact", i goes from 0 to 1 here and the loop continues at 2. Even "--"
        // is taken as a value in this place.
        value = arguments[++i];
      } else {
        // Reached only when the option is the last argument; an empty next argument counts as a
        // value and is judged further down.
        return {std::nullopt, std::string(name) + " needs a value"};
      }
    }

    if (name == "--help") {
      help = true;
    } else if (name == "--version") {
      version = true;
    } else if (name == "--exact") {
      result.report.exact = true;
    } else if (name == "--histogram") {
      result.report.histogram = true;
    } else if (name == "--enemy-hp") {
      // Each occurrence is checked as it comes, so an unusable number is an error even if a later
      // --enemy-hp would have replaced it.
      const auto hitPoints = hitPointsNamed(value);
      if (!hitPoints) {
        return {std::nullopt,
                "--enemy-hp needs a positive number of hit points, not " + quoted(value)};
      }
      result.report.enemyHp = *hitPoints;
    } else if (name == "--clock-record" || name == "--clock-replay") {
      if (value.empty()) return {std::nullopt, std::string(name) + " needs a file name"};
      // Both options share the checks and differ only in the field they fill. Giving both is not
      // refused here; both fields are then set.
      auto& file = name == "--clock-record" ? result.clockRecordFile : result.clockReplayFile;
      file = std::string(value);
    } else if (name == "--save-as") {
      if (value.empty()) return {std::nullopt, "--save-as needs a name"};
      result.saveAs = std::string(value);
    } else if (name == "--set-ups") {
      if (value.empty()) return {std::nullopt, "--set-ups needs a folder"};
      result.setUpsFolder = std::string(value);
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return {std::nullopt, "unknown option " + quoted(argument)};
    } else {
      return {std::nullopt, "unexpected argument " + quoted(argument) +
                                " (the program asks its questions itself)"};
    }
  }
  // Decided only now: an unusable argument anywhere is an error even next to
  // --help, so a typing slip is never hidden by the help text.
  if (help) {
    result.action = CommandLine::Action::help;
  } else if (version) {
    result.action = CommandLine::Action::version;
  }
  // With neither flag raised the action keeps its default, run.
  return {result, {}};
}

// The view is of a string literal, which lives as long as the program, so a caller may keep it.
// The options and exit statuses are written out by hand: a change in parseCommandLine or in the
// statuses of end_report.h needs the same change here.
std::string_view usageText() {
  return "Usage: damage-estimator [OPTION]...\n"
         "   or: damage-estimator COMMAND [OPTION]... [ARGUMENT]...\n"
         "Estimate the damage a role-playing-game character does with a weapon or a bow:\n"
         "answer the questions (mode, strength, damage range, enemy AC, powerful blow,\n"
         "armour piercing), and 10,000 hits are played and summed up.\n"
         "\n"
         "Line editor keys: Left/Right, Home/End, Ctrl-Left/Ctrl-Right (word), Backspace,\n"
         "Del, Ctrl-End (erase to end), Esc (erase line), Ins (insert/overwrite), Tab,\n"
         "Enter (accept), Ctrl-C (break: ends the program).\n"
         "Answers can come from redirected standard input, one per line, each ended by a\n"
         "carriage return; redirected output holds a transcript with CR LF line ends.\n"
         "  damage-estimator < answers > transcript\n"
         "\n"
         "Options:\n"
         "  --exact              also print the exact figures of one hit\n"
         "                         damage-estimator --exact\n"
         "  --histogram          also print the run's hits as a bar chart\n"
         "                         damage-estimator --histogram --exact\n"
         "  --enemy-hp N         also print the chance to kill an enemy of N hit points\n"
         "                         damage-estimator --enemy-hp 120\n"
         "  --clock-record FILE  write every clock reading to FILE\n"
         "                         damage-estimator --clock-record session.clock\n"
         "  --clock-replay FILE  take the clock readings from FILE instead of the clock\n"
         "                         damage-estimator --clock-replay session.clock\n"
         "  --save-as NAME       keep the form's answers as the set-up NAME when the\n"
         "                       session ends (the latest, after a restart)\n"
         "                         damage-estimator --save-as sword\n"
         "  --set-ups DIR        the folder of the saved set-ups (see Set-ups below)\n"
         "  --help               show this text and exit\n"
         "  --version            show the version and exit\n"
         "Options combine; a value may also follow an equals sign (--enemy-hp=120);\n"
         "\"--\" ends the options.\n"
         "\n"
         "Commands (each has its own --help: damage-estimator save --help):\n"
         "  compare SET-UP...    the figures of up to 8 set-ups side by side\n"
         "  sweep FIELD=FROM..TO SET-UP...  one figure over a range of one field\n"
         "  explain SET-UP       how a hit is worked out, and what a point more is worth\n"
         "  allocate N FIELD,... SET-UP  the best split of N points over the fields\n"
         "  save NAME SET-UP     keep a set-up under a name (--force replaces one)\n"
         "  list                 the saved set-ups and their modes\n"
         "  show NAME            a saved set-up in the form a command line takes\n"
         "  remove NAME          forget a saved set-up\n"
         "  enemy save|list|show|remove  the same for enemies (ac=N,hp=N), which every\n"
         "                       figure command takes with --enemy NAME, compare with --vs\n"
         "Set-ups: MODE:FIELD=VALUE,... with the mode weapon or bow and the fields str,\n"
         "agi (bow), min, max, req-str, req-agi (bow), ac, blow, pierce, each read as an\n"
         "answer is (a field left out is 0); LABEL=MODE:... gives it a name to show; or\n"
         "the NAME of a saved set-up, with fields changed if wanted (NAME,str=70). Saved\n"
         "set-ups are kept in --set-ups DIR, else $DAMAGE_ESTIMATOR_SET_UPS, else\n"
         "$XDG_CONFIG_HOME/damage-estimator, else ~/.config/damage-estimator, one file\n"
         "NAME.toml each (enemies in its folder enemies/).\n"
         "  damage-estimator save sword weapon:str=60,min=10,max=25,req-str=20,ac=30\n"
         "  damage-estimator compare sword bow:str=40,agi=70,min=8,max=20\n"
         "\n"
         "Exit status: 0 after the answer \"e\"; the run-time error's number after an error\n"
         "(6 Overflow, 62 Input past end of file, 5, 11); 130 after Ctrl-C; 2 for a bad\n"
         "command line, replay file or record file; 3 when the replayed clock readings run\n"
         "out; 4 when the clock record or the --save-as set-up could not be saved; 74 when\n"
         "standard output could not be written; 1 after an unexpected failure; 128+N when\n"
         "ended by signal N. Commands: 0 done, 2 a bad command line or set-up, 74 as\n"
         "above, 1 any other failure.\n";
}

std::string versionText() {
  // The name becomes a std::string first so that the pieces after it can be joined with +.
  return std::string(programName) + " " + DAMAGE_ESTIMATOR_VERSION + "\n";
}

// Takes a message without a line end, as parseCommandLine gives it: "--save-as needs a name"
// becomes "damage-estimator: --save-as needs a name (try --help)" and a line end.
std::string usageErrorLine(std::string_view message) {
  std::string line(programName);
  line += ": ";
  line.append(message);
  line += " (try --help)\n";
  return line;
}
