// The program's entry point.
#pragma once

#include <functional>
#include <string>

#include "estimator/estimator_state.h"
#include "lifecycle/command_line.h"

// What a caller above the dialogue adds to a session (the --save-as set-up):
// every member may be left empty.
struct DialogueHooks {
  // The parsed command line, before anything is written or the terminal is
  // touched. A non-empty result is a usage error: the message is printed and
  // the program ends with status 2.
  std::function<std::string(const CommandLine&)> check;
  // After each form is answered in full, before its hits are played.
  std::function<void(const EstimatorState&, Mode)> formAnswered;
  // After the session, the terminal given back and the clock record saved:
  // the status so far in, the status to end with out.
  std::function<int(int status)> finish;
};

// Start-up, the dialogue, and every way out; returns the exit status.
int startProgram(int argc, char** argv, const DialogueHooks& hooks = {});
