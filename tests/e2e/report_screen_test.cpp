// The estimate as the user sees it on a real pseudo-terminal: the report's
// rows and print zones, and the blinking announcement of the run.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/support/tmux_pane.h"

namespace {

const std::string againPrompt = "Whould you like to <<e>>xit or <<r>>estart?:";

TEST(ReportScreen, RowsAndZonesOfAnEvenRun) {
  // Bounds 10 and 10 with nothing else: every hit is 10.1 whatever the rolls.
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText("Choose <<w>>eapon or <<b>>ow mode:"));
  pane.bytes(typed({"w", "0", "10", "10", "0", "0", "0", "0"}));
  ASSERT_TRUE(pane.waitForText(againPrompt));

  EXPECT_EQ(pane.row(1), "Your average damage will be:  10");
  EXPECT_EQ(pane.row(2), "");
  EXPECT_EQ(pane.row(3), "Printing 50 of your hits");
  EXPECT_EQ(pane.row(4), "");
  // Five samples a row, each " 10.1" and its blank, at columns 1, 15, 29,
  // 43 and 57.
  const std::string sampleRow = std::string(" 10.1") + std::string(9, ' ') + " 10.1" +
                                std::string(9, ' ') + " 10.1" + std::string(9, ' ') + " 10.1" +
                                std::string(9, ' ') + " 10.1";
  for (int row = 5; row <= 14; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(pane.row(row), sampleRow);
  }
  EXPECT_EQ(pane.row(15), "");
  EXPECT_EQ(pane.row(16), "Your maximum damage will be  10.1");
  EXPECT_EQ(pane.row(17), "");
  EXPECT_EQ(pane.row(18), "Your minimum damage will be 10.1");
  EXPECT_EQ(pane.row(19), "");
  EXPECT_EQ(pane.row(20), againPrompt);
  EXPECT_EQ(pane.cursor(), std::make_pair(20, 46));

  pane.bytes(typed({"e"}));
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_TRUE(pane.settingsRestored());
}

TEST(ReportScreen, AnnouncementBlinksAndStaysWhenTheRunOverflows) {
  // The run is over in milliseconds; an overflow at its fourth hit keeps the
  // announcement on the screen long enough to read its attributes.
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText("Choose <<w>>eapon or <<b>>ow mode:"));
  pane.bytes(typed({"w", "0", "1e38", "1e38", "0", "0", "0", "0"}));
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  const std::vector<std::string> rows = pane.lines();
  int wait = 0;
  int announced = 0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (rows[i] == "Please wait...") wait = i + 1;
    if (rows[i] == "Now simulating average damage for 10000 hits.") announced = i + 1;
  }
  ASSERT_GT(wait, 0);
  EXPECT_EQ(announced, wait - 2);
  // Blinking light grey: SGR 5 before the text, and the rows around it steady.
  const std::string styled = pane.styledRow(wait);
  const auto blink = styled.find("\x1b[5m");
  ASSERT_NE(blink, std::string::npos) << styled;
  EXPECT_LT(blink, styled.find("Please wait..."));
  EXPECT_EQ(pane.styledRow(announced).find("\x1b[5m"), std::string::npos);
  // The report follows the announcement's blank line after a line end of its
  // own: an empty row, then the report.
  EXPECT_EQ(pane.row(wait + 1), "");
  EXPECT_EQ(pane.row(wait + 2), "");
  EXPECT_EQ(pane.row(wait + 3).rfind("Overflow in module VORNAX   at address ", 0), 0u);

  // A key pressed during the exit-key pause is thrown away; press one after.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  pane.text("k");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 6);
  EXPECT_TRUE(pane.settingsRestored());
}

}  // namespace
