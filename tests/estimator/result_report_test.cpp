/*
 * Feeds hand-built hit tables and totals to the result report and checks the screen rows, the
 * redirected bytes and the figures written back into the state. No simulation runs here, so the
 * total need not match the table, and several cases use that to test one figure at a time. The
 * average comes from the total, while the maximum and minimum come from the stored hits. The last
 * tests hold the screenless runFigures to the same figures and the same overflow error as the
 * printed report.
 */
#include "estimator/result_report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fakes.h"

namespace {

constexpr Single tenPointOne = 10.1f;

// Slots run from 1 to hitCount. The total is a little above 10000 times 10.1, but the average of
// about 10.101 still rounds to 10.
EstimatorState tenPointOneRun() {
  EstimatorState state{};
  for (int i = 1; i <= hitCount; ++i) state.hitTable[i] = tenPointOne;
  state.totalDamage = 101009.65625f;
  return state;
}

TEST(ResultReport, TenPointOneScreenRowByRow) {
  Console console = screenConsole();
  EstimatorState state = tenPointOneRun();
  ResultReport::run(console.screen, state);
  const Screen& screen = console.screen;

  // The report stores its figures in the state as well as printing them, and the average is a
  // whole number while the extremes keep their fraction.
  EXPECT_EQ(state.averageDamage, 10);
  EXPECT_EQ(state.maximumDamage, tenPointOne);
  EXPECT_EQ(state.minimumDamage, tenPointOne);

  EXPECT_EQ(rowText(screen, 1), "Your average damage will be:  10");
  EXPECT_EQ(rowText(screen, 2), "");
  EXPECT_EQ(rowText(screen, 3), "Printing 50 of your hits");
  EXPECT_EQ(rowText(screen, 4), "");
  std::string samples;
  // Each print zone is 14 columns wide. " 10.1" takes 5 of them, including the blank where a minus
  // sign would go, so 9 blanks of padding come before the next sample.
  for (int zone = 0; zone < 5; ++zone) {
    samples += zone == 0 ? " 10.1" : std::string(14 - 5, ' ') + " 10.1";
  }
  // Ten rows of five samples make up the 50 announced hits.
  for (int r = 5; r <= 14; ++r) EXPECT_EQ(rowText(screen, r), samples) << r;
  EXPECT_EQ(rowText(screen, 15), "");
  EXPECT_EQ(rowText(screen, 16), "Your maximum damage will be  10.1");
  EXPECT_EQ(rowText(screen, 17), "");
  EXPECT_EQ(rowText(screen, 18), "Your minimum damage will be 10.1");
  EXPECT_EQ(rowText(screen, 19), "");
  // The again prompt comes next, on row 20.
  EXPECT_EQ(screen.row, 20);
  EXPECT_EQ(screen.column, 1);
}

// Numbers are followed by a blank that the screen rows above do not show, so only the redirected
// bytes can prove it is written, including at the end of a line.
TEST(ResultReport, TranscriptKeepsTheTrailingBlanks) {
  StringSink sink;
  Console console = redirectedConsole(sink, nullptr);
  EstimatorState state = tenPointOneRun();
  ResultReport::run(console.screen, state);
  const std::string sampleRow =
      " 10.1          10.1          10.1          10.1          10.1 \r\n";
  std::string expected =
      "Your average damage will be:  10 \r\n\r\nPrinting 50 of your hits\r\n\r\n";
  for (int r = 0; r < 10; ++r) expected += sampleRow;
  expected +=
      "\r\nYour maximum damage will be  10.1 \r\n\r\nYour minimum damage will be 10.1 \r\n\r\n";
  EXPECT_EQ(sink.bytes(), expected);
}

TEST(ResultReport, SamplesAreHitsOneTwoHundredOneAndSoOn) {
  StringSink sink;
  Console console = redirectedConsole(sink, nullptr);
  EstimatorState state{};
  // Each hit equals its own slot number, so a printed sample tells which slot it was read from.
  for (int i = 1; i <= hitCount; ++i) state.hitTable[i] = static_cast<Single>(i);
  state.totalDamage = 50005000;  // average 5000.5 -> 5000
  ResultReport::run(console.screen, state);
  EXPECT_EQ(state.averageDamage, 5000);
  // Samples are 200 slots apart: 50 of them run from 1 to 9801, five to a row.
  EXPECT_NE(sink.bytes().find(" 1             201           401           601           801 \r\n"),
            std::string::npos);
  EXPECT_NE(sink.bytes().find(" 9001          9201          9401          9601          9801 \r\n"),
            std::string::npos);
  // Hit 10000 is never a sample: its only appearance is as the maximum.
  EXPECT_EQ(sink.bytes().find(" 10000 "), sink.bytes().find("Your maximum damage will be ") + 28);
  // The first and last finds agree only if the text occurs once.
  EXPECT_EQ(sink.bytes().rfind(" 10000 "), sink.bytes().find(" 10000 "));
  EXPECT_EQ(state.maximumDamage, 10000);
  EXPECT_EQ(state.minimumDamage, 1);
  EXPECT_NE(sink.bytes().find("Your maximum damage will be  10000 \r\n"), std::string::npos);
}

TEST(ResultReport, AverageRoundsHalvesToEven) {
  struct Case {
    Single total;
    Integer16 average;
  };
  // The averages before rounding are 10.5, 11.5, 0 and 32767.4976. The two halves go to the even
  // neighbour, 10 and 12. Singles are 32 apart near the last total, so 327674976 is the largest
  // one whose average still fits in 16 bits.
  const Case cases[] = {{105000, 10}, {115000, 12}, {0, 0}, {327674976, 32767}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Console console = screenConsole();
    EstimatorState state{};
    state.totalDamage = c.total;
    ResultReport::run(console.screen, state);
    EXPECT_EQ(state.averageDamage, c.average);
  }
}

TEST(ResultReport, AllZeroRunShowsZeros) {
  StringSink sink;
  Console console = redirectedConsole(sink, nullptr);
  EstimatorState state{};
  ResultReport::run(console.screen, state);
  EXPECT_NE(sink.bytes().find("Your average damage will be:  0 \r\n"), std::string::npos);
  EXPECT_NE(sink.bytes().find("Your maximum damage will be  0 \r\n"), std::string::npos);
  EXPECT_NE(sink.bytes().find("Your minimum damage will be 0 \r\n"), std::string::npos);
}

TEST(ResultReport, AverageOverflowComesBeforeAnyLine) {
  StringSink sink;
  Console console = redirectedConsole(sink, nullptr);
  EstimatorState state{};
  // An average of 40400 is above 32767, the largest 16-bit value.
  for (int i = 1; i <= hitCount; ++i) state.hitTable[i] = 40400;
  state.totalDamage = 404000000;
  try {
    ResultReport::run(console.screen, state);
    FAIL() << "no overflow";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::runTimeError);
    EXPECT_EQ(end.number, ErrorNumber::overflow);
  }
  // The average is worked out before the first line is written, so a failed run leaves no partial
  // report.
  EXPECT_EQ(sink.bytes(), "");
  // Just past 32767.5 faults too.
  state.totalDamage = 327675000;
  // This average rounds to 32768, one too many for 16 bits. The sink is still empty from the first
  // attempt, so the check after this covers both runs.
  EXPECT_THROW(ResultReport::run(console.screen, state), ProgramEnd);
  EXPECT_EQ(sink.bytes(), "");
}

TEST(RunFigures, AreTheReportsFiguresWithoutAScreen) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Single>> hits;  // slots set, the rest stay 0
    Single total;
    Single recordMaximum;
    Integer16 average;
    Single largest, smallest;
  };
  // In the second case the unset slots count as hits of 0, so the smallest is 0. In the third the
  // search for the maximum starts from the value already in the record, so 50 wins over the hit of
  // 3. In the last the average is 10 from the total of 105000, although the only hit set is 1.
  const Case cases[] = {
      {"all zero", {}, 0, 0, 0, 0, 0},
      {"first and last slots", {{1, 7.5f}, {hitCount, 9.25f}}, 16.75f, 0, 0, 9.25f, 0},
      {"record maximum above every hit", {{5, 3}}, 3, 50, 0, 50, 0},
      {"halves to even", {{2, 1}}, 105000, 0, 10, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EstimatorState state{};
    for (const auto& [slot, hit] : c.hits) state.hitTable[slot] = hit;
    state.totalDamage = c.total;
    state.maximumDamage = c.recordMaximum;
    const RunFigures figures = runFigures(state);
    EXPECT_EQ(figures.averageDamage, c.average);
    EXPECT_EQ(figures.maximumDamage, c.largest);
    EXPECT_EQ(figures.minimumDamage, c.smallest);
  }
  // Every slot filled: the smallest is the true smallest hit.
  EstimatorState state{};
  for (int i = 1; i <= hitCount; ++i) state.hitTable[i] = static_cast<Single>(i);
  state.totalDamage = 50005000;
  const RunFigures figures = runFigures(state);
  EXPECT_EQ(figures.averageDamage, 5000);
  EXPECT_EQ(figures.maximumDamage, 10000);
  EXPECT_EQ(figures.minimumDamage, 1);
}

TEST(RunFigures, AverageOverflowIsRaisedFromTheReportsSite) {
  EstimatorState state{};
  state.totalDamage = 327675000;
  // The errors are copied out of their catch blocks so that both can be compared once the two
  // calls are over.
  ProgramEnd fromFigures;
  ProgramEnd fromReport;
  try {
    runFigures(state);
    FAIL() << "no overflow";
  } catch (const ProgramEnd& end) {
    fromFigures = end;
  }
  Console console = screenConsole();
  try {
    ResultReport::run(console.screen, state);
    FAIL() << "no overflow";
  } catch (const ProgramEnd& end) {
    fromReport = end;
  }
  EXPECT_EQ(fromFigures.number, ErrorNumber::overflow);
  // Both paths must report the same error location, so a caller that skips the screen fails just
  // as the report does.
  EXPECT_EQ(fromFigures.location, fromReport.location);
  EXPECT_EQ(fromFigures.location, errorLocation(ErrorSite::averageDamage));
}

}  // namespace
