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

// The first row that is exactly `text`.
int rowIs(TmuxPane& pane, const std::string& text) {
  const std::vector<std::string> lines = pane.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == text) return static_cast<int>(i) + 1;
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
  // Both lines in the palette's colours of a 256-colour terminal: sword
  // blue, bow vermilion.
  std::string styled;
  for (int row = first; row < axis; ++row) styled += pane.styledRow(row);
  EXPECT_NE(styled.find("38;5;25m"), std::string::npos);
  EXPECT_NE(styled.find("38;5;166m"), std::string::npos);
}

// Five set-ups: each line in its own colour, in the palette's order (the
// legend in the same), and where lines meet the cell says so ('=', in the
// terminal's own colour) instead of the last one drawn hiding the others.
TEST(SweepTerminal, FiveSetUpsInThePalettesOrderNoneHidden) {
  TmuxPane::Options o = options(100, "");
  o.arguments =
      "sweep ac=0..40:5 sword=weapon:str=60,min=10,max=25,req-str=20,pierce=30 "
      "bow=bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40 "
      "axe=weapon:str=60,min=14,max=30,req-str=30 "
      "halberd=weapon:str=60,min=12,max=32,req-str=40,pierce=10 "
      "mace=weapon:str=60,min=11,max=27,req-str=25,pierce=20";
  TmuxPane pane(o);
  ASSERT_TRUE(pane.waitForText("  * sword"));
  ASSERT_TRUE(pane.waitForExit());
  const int legend = rowOf(pane, "  * sword");
  const std::string styled = pane.styledRow(legend);
  std::size_t at = 0;
  for (const char* colour : {"38;5;25m*", "38;5;166m+", "38;5;29mo", "38;5;132m^", "38;5;136m#"}) {
    const std::size_t next = styled.find(colour, at);
    EXPECT_NE(next, std::string::npos) << colour << " in " << styled;
    at = next == std::string::npos ? at : next;
  }
  EXPECT_NE(pane.row(legend).find("= shared"), std::string::npos) << pane.row(legend);
  const int first = rowOf(pane, "expected damage") + 1;
  const int axis = rowOf(pane, "\u2514");
  std::string plot;
  std::string shown;
  for (int row = first + 10; row < axis; ++row) plot += pane.styledRow(row);
  for (int row = first; row < axis; ++row) shown += pane.row(row);
  for (const char* colour : {"38;5;25m", "38;5;166m", "38;5;29m", "38;5;132m", "38;5;136m"}) {
    EXPECT_NE(plot.find(colour), std::string::npos) << colour;
  }
  EXPECT_NE(shown.find('='), std::string::npos);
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

// A map on a 256-colour terminal: half blocks, each set-up's colour above
// and below; without colours (NO_COLOR, TERM=dumb) a letter per set-up.
TEST(SweepTerminal, MapsInHalfBlocksOrLetters) {
  const std::string map =
      "sweep str=20..120:10 ac=0..60:10 sword=weapon:str=60,min=10,max=25,req-str=20,blow=10,"
      "pierce=20 axe=weapon:str=60,min=14,max=30,req-str=30";
  TmuxPane::Options o = options(80, "");
  o.arguments = map;
  TmuxPane coloured(o);
  ASSERT_TRUE(coloured.waitForText("none ahead"));
  ASSERT_TRUE(coloured.waitForExit());
  const int top = rowIs(coloured, "ac") + 1;
  ASSERT_GT(top, 1);
  const std::string row = coloured.styledRow(top + 3);
  EXPECT_NE(row.find("\u2580"), std::string::npos) << row;
  // tmux writes the colours back as it holds them: 38;5;N text, 48;5;N
  // background.
  EXPECT_NE(row.find("38;5;25"), std::string::npos) << row;
  EXPECT_NE(row.find("48;5;25"), std::string::npos) << row;
  const std::string legend = coloured.styledRow(rowOf(coloured, "none ahead"));
  EXPECT_NE(legend.find("48;5;166m"), std::string::npos) << legend;

  for (const auto& [term, environment] :
       {std::pair{"tmux-256color", "NO_COLOR=1"}, std::pair{"dumb", ""}}) {
    SCOPED_TRACE(term);
    TmuxPane::Options plain = options(80, environment);
    plain.term = term;
    plain.arguments = map;
    TmuxPane pane(plain);
    ASSERT_TRUE(pane.waitForText("A sword   B axe   . none ahead"));
    ASSERT_TRUE(pane.waitForExit());
    const int first = rowIs(pane, "ac") + 1;
    ASSERT_GT(first, 1);
    EXPECT_NE(pane.row(first + 1).find("AAAA"), std::string::npos) << pane.row(first + 1);
    for (int r = 1; r <= 50; ++r)
      EXPECT_EQ(pane.styledRow(r).find("\x1b["), std::string::npos) << r;
  }
}

}  // namespace
