/*
 * Throws each kind of ending as a ProgramEnd and supplies the report's message texts.
 */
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
  // Reached only by a number that is none of the enumerators, such as a cast 7.
  return "Unprintable error";
}

void raiseRunTimeError(ErrorNumber number, ErrorSite site) {
  // The site is resolved to its address here: formBonus travels as 2781:0015.
  throw ProgramEnd{EndReason::runTimeError, number, errorLocation(site)};
}

void stopOnBreak() { throw ProgramEnd{EndReason::breakKey}; }

void endProgram() { throw ProgramEnd{EndReason::normal}; }
