/*
 * Turns the way a run ended into the report line for a run-time error and into the exit status,
 * working only from the values passed in.
 */
#include "lifecycle/end_report.h"

std::string hex4(std::uint16_t value) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string text(4, '0');
  // Fills from the right, lowest four bits first: 0x0031 gives '1', '3', '0', '0'.
  for (int i = 3; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    value = static_cast<std::uint16_t>(value >> 4);
  }
  return text;
}

std::string runTimeErrorReport(ErrorNumber number, ErrorLocation location) {
  std::string line(errorMessage(number));
  line += " in ";
  line += "module ";
  line += moduleName;
  line += " at address ";
  line += hex4(location.segment);
  line += ":";
  line += hex4(location.offset);
  return line;
}

int exitStatusFor(const ProgramEnd& end) {
  switch (end.reason) {
    case EndReason::normal:
      return 0;
    case EndReason::runTimeError:
      return static_cast<int>(end.number);
    case EndReason::breakKey:
      return exitBreak;
  }
  // Only a reason outside the cases above gets here.
  return exitUnexpectedFailure;
}
