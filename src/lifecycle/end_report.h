// The texts of the program's ends, and the exit status each end gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "errors/run_time_error.h"

// The module name of every run-time error report: six letters, two blanks.
constexpr std::string_view moduleName = "VORNAX  ";

constexpr std::string_view breakText = "*Break*";
constexpr std::string_view exitKeyPrompt = "Hit any key to return to system";

// The report line without its line ends, e.g.
// "Overflow in module VORNAX   at address 3F2A:0031".
std::string runTimeErrorReport(ErrorNumber number, ErrorLocation location);

// Four upper-case hexadecimal digits, leading zeros kept.
std::string hex4(std::uint16_t value);

// Exit statuses besides the ends of the dialogue.
constexpr int exitUnexpectedFailure = 1;  // e.g. out of memory
constexpr int exitUsage = 2;              // bad command line or replay file
constexpr int exitReplayRanOut = 3;       // the replayed clock readings ran out
constexpr int exitRecordNotSaved = 4;     // the clock record could not be saved
constexpr int exitWriteError = 74;        // standard output refused a write (EX_IOERR)
constexpr int exitBreak = 130;            // as a shell reports an interrupted command

// 0 for a normal end, the error's number after a run-time error, 130 after a
// break.
int exitStatusFor(const ProgramEnd& end);
