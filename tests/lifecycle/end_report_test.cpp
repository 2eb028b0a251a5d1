/*
 * Checks the pure functions behind the end of a run: the report line for a run-time error, its hex
 * digits and the exit status. Each takes plain values and needs no console.
 */
#include "lifecycle/end_report.h"

#include <gtest/gtest.h>

namespace {

// Segment and offset are padded separately: {0x3F2A, 0x0031} must read "3F2A:0031", never
// "3F2A:31".
TEST(EndReport, ReportLineLayout) {
  struct Case {
    ErrorNumber number;
    ErrorLocation location;
    const char* line;
  } const cases[] = {
      // Three blanks between the module name and "at": its own two and one more.
      {ErrorNumber::overflow, {0x3F2A, 0x0031}, "Overflow in module VORNAX   at address 3F2A:0031"},
      {ErrorNumber::inputPastEndOfFile,
       {0x0000, 0xFFFF},
       "Input past end of file in module VORNAX   at address 0000:FFFF"},
      {ErrorNumber::illegalFunctionCall,
       {0xABCD, 0x00EF},
       "Illegal function call in module VORNAX   at address ABCD:00EF"},
      {ErrorNumber::divisionByZero,
       {0x0001, 0x0A00},
       "Division by zero in module VORNAX   at address 0001:0A00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(runTimeErrorReport(c.number, c.location), c.line);
  }
}

TEST(EndReport, Hex4KeepsLeadingZerosAndUpperCase) {
  EXPECT_EQ(hex4(0), "0000");
  EXPECT_EQ(hex4(0xa), "000A");
  // Letters become upper case, and four digits need no padding.
  EXPECT_EQ(hex4(0xbeef), "BEEF");
  EXPECT_EQ(hex4(0x1000), "1000");
}

TEST(EndReport, ExitStatuses) {
  // Rows may leave out number and location, which then take their defaults. 130 is the shell's
  // usual status for an interrupted program, 128 + 2.
  struct Case {
    ProgramEnd end;
    int status;
  } const cases[] = {
      {{EndReason::normal}, 0},
      {{EndReason::breakKey}, 130},
      {{EndReason::runTimeError, ErrorNumber::overflow}, 6},
      {{EndReason::runTimeError, ErrorNumber::inputPastEndOfFile}, 62},
      {{EndReason::runTimeError, ErrorNumber::illegalFunctionCall}, 5},
      {{EndReason::runTimeError, ErrorNumber::divisionByZero}, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(exitStatusFor(c.end), c.status);
  }
}

}  // namespace
