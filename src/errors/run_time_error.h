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
//
// Every operation that can fail takes its caller's location as a default
// argument, so making one must cost next to nothing: `at` keeps the file name
// as it is and its number is worked out only when somebody reads it (in
// practice, once, for the report).
class ErrorLocation {
 public:
  constexpr ErrorLocation() = default;
  constexpr ErrorLocation(std::uint16_t segment, std::uint16_t offset)
      : segment_(segment), offset_(offset) {}

  static constexpr ErrorLocation at(std::source_location where) {
    ErrorLocation location;
    location.file_ = where.file_name();
    location.offset_ = static_cast<std::uint16_t>(where.line());
    return location;
  }

  std::uint16_t segment() const;
  std::uint16_t offset() const { return offset_; }

  friend bool operator==(const ErrorLocation& a, const ErrorLocation& b) {
    return a.segment() == b.segment() && a.offset() == b.offset();
  }

 private:
  const char* file_ = nullptr;  // the caller's source file, when made by `at`
  std::uint16_t segment_ = 0;
  std::uint16_t offset_ = 0;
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
  ErrorLocation location{};                    // meaningful for runTimeError only
};

// Ends the program with the run-time error report for `number`.
[[noreturn]] void raiseRunTimeError(ErrorNumber number, ErrorLocation location);

// Ends the program after the interrupt key was read at a prompt. The line
// editor has already put the cursor at the end of the typed text.
[[noreturn]] void stopOnBreak();

// Ends the program normally (the again prompt was answered "e").
[[noreturn]] void endProgram();
