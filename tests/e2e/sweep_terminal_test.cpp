// `damage-estimator sweep` on a real terminal: the chart as wide as the
// terminal, colours and bold where the terminal has them and NO_COLOR is not
// set, braille in a UTF-8 locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/support/tmux_pane.h"

namespace {

const std::string sweepArguments =
    "sweep ac=0..40:5 sword=weapon:str=60,min=10,max=25,req-str=20,pierce=30 "
    "bow=bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40";

TmuxPane::Options options(int columns, const std::string& environment) {
  TmuxPane::Options o;
  o.columns = columns;
  o.rows = 50;
  o.environment = "HOME=/nonexistent LANG=C.UTF-8 " + environment;
  o.arguments = sweepArguments;
  return o;
}

int rowOf(TmuxPane& pane, const std::string& text) {
  const std::vector<std::string> lines = pane.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
  }
  return -1;
}

TEST(SweepTerminal, ColoursBoldAndTheTerminalsWidth) {
  TmuxPane pane(options(100, ""));
  ASSERT_TRUE(pane.waitForText("sword overtakes bow from ac=3.1333334"));
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  // The best of the first row in bold, no '*' beside it.
  const int first = rowOf(pane, "27.78");
  ASSERT_GT(first, 0);
  EXPECT_NE(pane.styledRow(first).find("\x1b[1m"), std::string::npos) << pane.styledRow(first);
  EXPECT_EQ(pane.row(first).find('*'), std::string::npos);
  // The x axis runs across the terminal's 100 columns, in box lines.
  const int axis = rowOf(pane, "\u2514");
  ASSERT_GT(axis, 0);
  const std::string axisRow = pane.row(axis);
  EXPECT_GE(axisRow.size(), 95u * 3);  // box-drawing characters, three bytes each
  // Both lines in colour: sword blue, bow red.
  std::string styled;
  for (int row = first; row < axis; ++row) styled += pane.styledRow(row);
  EXPECT_NE(styled.find("34m"), std::string::npos);
  EXPECT_NE(styled.find("31m"), std::string::npos);
}

TEST(SweepTerminal, NoColorMeansNoColoursAndNoBold) {
  TmuxPane pane(options(70, "NO_COLOR=1"));
  ASSERT_TRUE(pane.waitForText("sword overtakes bow from ac=3.1333334"));
  ASSERT_TRUE(pane.waitForExit());
  const int first = rowOf(pane, "27.78");
  ASSERT_GT(first, 0);
  EXPECT_NE(pane.row(first).find("27.78*"), std::string::npos) << pane.row(first);
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(pane.styledRow(row).find("\x1b["), std::string::npos) << row;
  }
  const int axis = rowOf(pane, "\u2514");
  ASSERT_GT(axis, 0);
  const std::string axisRow = pane.row(axis);
  // 70 columns: the axis ends before the last one.
  const auto columns = std::count_if(axisRow.begin(), axisRow.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  });
  EXPECT_LE(columns, 70);
  EXPECT_GE(columns, 66);
}

}  // namespace
