// How the program ends from deep inside the dialogue.
//
// The three ends (a normal "e", a run-time error, a break) never return to
// their caller. They are carried to the top of the program as a ProgramEnd
// exception, which `startProgram` catches to write the report and run the one
// shared end sequence; the dialogue has no other catch of it.
//
// Outside the dialogue the hit model's Overflow is a figure or a refusal, not
// an end: the game's estimate records it as its outcome
// (figures/game_estimate.cpp), a sweep's point and compare's picture refuse
// the set-up with it (sweep/sweep_point.cpp, compare/compare_picture.cpp),
// and a subcommand that meets one anywhere else ends with one line and
// status 1 (commands/command_line_dispatch.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "errors/error_sites.h"

enum class ErrorNumber : std::uint8_t {
  illegalFunctionCall = 5,
  overflow = 6,
  divisionByZero = 11,
  typeMismatch = 13,
  inputPastEndOfFile = 62,
};

// The report's message for an error number, e.g. "Overflow".
std::string_view errorMessage(ErrorNumber number);

enum class EndReason : std::uint8_t { normal, runTimeError, breakKey };

struct ProgramEnd {
  EndReason reason = EndReason::normal;
  ErrorNumber number = ErrorNumber::overflow;  // meaningful for runTimeError only
  ErrorLocation location{};                    // meaningful for runTimeError only
};

// Ends the program with the run-time error report for `number`, at the
// address of `site`.
[[noreturn]] void raiseRunTimeError(ErrorNumber number, ErrorSite site);

// Ends the program after the interrupt key was read at a prompt. The line
// editor has already put the cursor at the end of the typed text.
[[noreturn]] void stopOnBreak();

// Ends the program normally (the again prompt was answered "e").
[[noreturn]] void endProgram();
