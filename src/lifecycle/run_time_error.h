// How the program ends from deep inside the dialogue.
//
// The three ends (a normal "e", a run-time error, a break) never return to
// their caller. They are carried to the top of the program as a ProgramEnd
// exception, which `startProgram` catches to write the report and run the one
// shared end sequence; nothing else in the program catches it.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

enum class ErrorNumber : std::uint8_t {
  illegalFunctionCall = 5,
  overflow = 6,
  divisionByZero = 11,
  typeMismatch = 13,
  inputPastEndOfFile = 62,
};

// The report's message for an error number, e.g. "Overflow".
std::string_view errorMessage(ErrorNumber number);

// Where a failing operation was called from: a number naming the source file
// (stable across builds: derived from the file's base name) and the line.
struct ErrorLocation {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  static ErrorLocation at(std::source_location where);
  friend bool operator==(const ErrorLocation&, const ErrorLocation&) = default;
};

// The first number of an ErrorLocation for a source file's base name (e.g.
// "input_forms.cpp"): FNV-1a over the name, folded to 16 bits.
std::uint16_t sourceFileNumber(std::string_view baseName);

// Default argument for operations that can fail: the location of their caller.
#define ERROR_LOCATION_HERE ErrorLocation::at(std::source_location::current())

enum class EndReason : std::uint8_t { normal, runTimeError, breakKey };

struct ProgramEnd {
  EndReason reason = EndReason::normal;
  ErrorNumber number = ErrorNumber::overflow;  // meaningful for runTimeError only
  ErrorLocation location{};                     // meaningful for runTimeError only
};

// Ends the program with the run-time error report for `number`.
[[noreturn]] void raiseRunTimeError(ErrorNumber number, ErrorLocation location);

// Ends the program after the interrupt key was read at a prompt. The line
// editor has already put the cursor at the end of the typed text.
[[noreturn]] void stopOnBreak();

// Ends the program normally (the again prompt was answered "e").
[[noreturn]] void endProgram();
