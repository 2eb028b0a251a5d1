// The real program run as a user runs it from a shell: arguments, environment
// and standard input given, both output streams and the exit status read back.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when it did not exit normally
};

// The same moment for every run: 12:34:56.78 (a 5 in the thousandths keeps
// the hundredths clear of rounding).
extern const std::vector<std::string> frozenClock;

// Runs `program` (behind `wrapper`, if any) with `arguments`, the environment
// `environment` (plus PATH, TZ=UTC and the sanitizers' options of the test's
// own environment), `input` as standard input; collects
// both output streams. Gives up after `limit` (a hang, not a slow machine:
// a loaded machine running the suite in parallel can take many times longer).
Outcome runProgram(const std::vector<std::string>& arguments, const std::string& input,
                   std::vector<std::string> environment = {},
                   const std::vector<std::string>& wrapper = frozenClock,
                   const std::string& program = PROGRAM_PATH,
                   std::chrono::seconds limit = std::chrono::seconds(60));

// Runs `command` with sh as a user types it at a shell; `out` holds its
// standard output (merge standard error with 2>&1 in the command), `status`
// is -1 when it was ended by a signal.
Outcome runShell(const std::string& command);

std::string readFile(const std::string& path);

// A file of the test's data folder.
std::string transcript(const std::string& name);

// The answers of a form, each ended by a carriage return.
std::string answers(std::initializer_list<const char*> lines);
