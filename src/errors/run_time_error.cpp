#include "errors/run_time_error.h"

std::string_view errorMessage(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::illegalFunctionCall:
      return "Illegal function call";
    case ErrorNumber::overflow:
      return "Overflow";
    case ErrorNumber::divisionByZero:
      return "Division by zero";
    case ErrorNumber::typeMismatch:
      return "Type mismatch";
    case ErrorNumber::inputPastEndOfFile:
      return "Input past end of file";
  }
  return "Unprintable error";
}

std::uint16_t sourceFileNumber(std::string_view baseName) {
  // The same file gets the same number in every build directory and on every
  // machine.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : baseName) {
    hash = (hash ^ c) * 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
}

std::uint16_t ErrorLocation::segment() const {
  if (file_ == nullptr) return segment_;
  std::string_view path = file_;
  if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
  }
  return sourceFileNumber(path);
}

void raiseRunTimeError(ErrorNumber number, ErrorLocation location) {
  throw ProgramEnd{EndReason::runTimeError, number, location};
}

void stopOnBreak() { throw ProgramEnd{EndReason::breakKey}; }

void endProgram() { throw ProgramEnd{EndReason::normal}; }
