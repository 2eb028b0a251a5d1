// The command line: no arguments runs the program as it always was; options
// ask for help, the version, extra report figures, or a recorded clock.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "estimator/report_options.h"

struct CommandLine {
  enum class Action { run, help, version };
  Action action = Action::run;
  ReportOptions report{};
  std::optional<std::string> clockRecordFile;  // --clock-record FILE
  std::optional<std::string> clockReplayFile;  // --clock-replay FILE
  std::optional<std::string> saveAs;           // --save-as NAME
  std::optional<std::string> setUpsFolder;     // --set-ups DIR
};

struct CommandLineParse {
  std::optional<CommandLine> commandLine;  // set when the arguments are usable
  std::string error;                       // else one line, no line end
};

// Pure: the arguments after the program name. Options take their value as the
// next argument or after "=" (--enemy-hp=40). A repeated option: the last one
// counts. --help wins over --version, and both over running; any unusable
// argument is an error whatever else is given. "--" ends the options; the
// dialogue takes no other arguments, so anything after it is an error too.
// Outside text in an error is quoted visibly (console/visible_text.h).
CommandLineParse parseCommandLine(std::span<const std::string_view> arguments);

// The --help text and the --version line, each ending in "\n".
std::string_view usageText();
std::string versionText();

// The usage error as printed on standard error: the program's name, the
// message, a pointer to --help, and "\n".
std::string usageErrorLine(std::string_view message);
