/*
 * Maps error numbers to message text, packs a source position into two 16-bit numbers, and ends
 * the program by throwing ProgramEnd with one of three reasons.
 */
#include "lifecycle/run_time_error.h"

std::string_view errorMessage(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::illegalFunctionCall: return "Illegal function call";
    case ErrorNumber::overflow: return "Overflow";
    case ErrorNumber::divisionByZero: return "Division by zero";
    case ErrorNumber::typeMismatch: return "Type mismatch";
    case ErrorNumber::inputPastEndOfFile: return "Input past end of file";
  }
  // Reached only by a value that is no enumerator, such as a cast from another number; each named
  // one returns above.
  return "Unprintable error";
}

ErrorLocation ErrorLocation::at(std::source_location where) {
  // FNV-1a over the base name, folded to 16 bits: the same file gets the same
  // number in every build directory and on every machine.
  std::string_view path = where.file_name();
  if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
  }
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : path) {
    hash = (hash ^ c) * 16777619u;
  }
  // The folding XORs the upper half into the lower: 0x12345678 gives 0x1234 ^ 0x5678 = 0x444C.
  return ErrorLocation{static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF)),
                       static_cast<std::uint16_t>(where.line())};
}

void raiseRunTimeError(ErrorNumber number, ErrorLocation location) {
  throw ProgramEnd{EndReason::runTimeError, number, location};
}

void stopOnBreak() { throw ProgramEnd{EndReason::breakKey}; }

void endProgram() { throw ProgramEnd{EndReason::normal}; }
