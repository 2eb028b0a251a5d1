// The game's spread against the game itself: the dialogue played under a
// clock frozen by libfaketime, preloaded into the program alone, at some of
// the readings the spread steps through, prints the average the spread
// counts for that reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "e2e/support/program_run.h"
#include "figures/game_spread.h"
#include "numerics/float_settings.h"

namespace {

const std::vector<std::string> noWrapper;

// "2024-03-15 HH:MM:SS.CC5": the 5 in the thousandths keeps the hundredths
// clear of rounding.
std::string frozenAt(std::uint32_t hundredths) {
  char text[64];
  std::snprintf(text, sizeof text, "FAKETIME=2024-03-15 %02u:%02u:%02u.%02u5", hundredths / 360000,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return text;
}

// The average the dialogue prints for these answers, the clock frozen.
std::string dialogueAverage(const std::string& answers, std::uint32_t hundredths) {
  const Outcome run = runProgram(
      {}, answers, {"LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1", frozenAt(hundredths)},
      noWrapper);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string label = "Your average damage will be: ";
  const std::size_t at = run.out.find(label);
  if (at == std::string::npos) return "no report: " + run.out;
  const std::size_t from = at + label.size();
  return run.out.substr(from, run.out.find("\r\n", from) - from);
}

TEST(GameSpreadAgainstTheDialogue, TheAverageAtEachFrozenReading) {
  establishFloatSettings();
  struct Case {
    ::SetUp setUp;
    std::string answers;
  };
  const Case cases[] = {
      {{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}},
       answers({"w", "60", "10", "25", "20", "30", "10", "20", "e"})},
      {{Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}},
       answers({"b", "55", "70", "8", "19", "30", "40", "12", "25", "9", "e"})},
  };
  for (const Case& c : cases) {
    for (int run : {0, 137, 500, 731, 999}) {
      SCOPED_TRACE(run);
      const auto hundredths = static_cast<std::uint32_t>(run * 8640);
      const RunAverage average = frozenClockAverage(c.setUp, spreadReading(run));
      ASSERT_TRUE(average);
      // The report prints a number with its sign's place before it and a
      // blank after it.
      EXPECT_EQ(dialogueAverage(c.answers, hundredths), formatInteger16(*average) + " ");
    }
  }
}

}  // namespace
