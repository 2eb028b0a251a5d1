// compare on a real terminal: the best of a row in bold where the terminal
// has bold, a trailing `*` where it has not or NO_COLOR is set.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/tmux_pane.h"

namespace {

// Shell words: nothing in them needs quoting.
const std::string twoSetUps =
    "compare sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20 "
    "longbow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=12,blow=25,pierce=9";

// The pane's row holding `label`, with its SGR sequences.
std::string styledRowOf(TmuxPane& pane, const std::string& label) {
  for (int row = 1; row <= 70; ++row) {
    if (pane.row(row).find(label) != std::string::npos) return pane.styledRow(row);
  }
  ADD_FAILURE() << "no row " << label;
  return "";
}

std::unique_ptr<TmuxPane> comparePane(const std::string& term, const std::string& environment,
                                      int columns = 80, int rows = 40) {
  TmuxPane::Options options;
  options.rows = rows;
  options.columns = columns;
  options.term = term;
  options.environment = "HOME=/nonexistent " + environment;
  options.arguments = twoSetUps;
  auto pane = std::make_unique<TmuxPane>(options);
  EXPECT_TRUE(pane->waitForExit());
  EXPECT_EQ(pane->exitStatus(), 0);
  return pane;
}

TEST(CompareTerminal, BestInBoldWhereTheTerminalHasIt) {
  auto pane = comparePane("tmux-256color", "");
  const std::string expected = styledRowOf(*pane, "Expected damage");
  EXPECT_NE(expected.find("\x1b[1m14.47"), std::string::npos) << expected;
  EXPECT_EQ(pane->row(1).find('*'), std::string::npos);
  for (const std::string& line : pane->lines()) {
    EXPECT_EQ(line.find('*'), std::string::npos) << line;
  }
}

TEST(CompareTerminal, StarWhereBoldIsNotWanted) {
  struct Case {
    const char* what;
    const char* term;
    const char* environment;
  };
  for (const Case& c : {Case{"NO_COLOR set", "tmux-256color", "NO_COLOR=1"},
                        Case{"a terminal without bold", "dumb", ""}}) {
    SCOPED_TRACE(c.what);
    auto pane = comparePane(c.term, c.environment);
    const std::string expected = styledRowOf(*pane, "Expected damage");
    EXPECT_EQ(expected.find("\x1b[1m"), std::string::npos) << expected;
    EXPECT_TRUE(pane->screenContains("14.47*")) << expected;
  }
}

// On a terminal narrower than two columns of set-ups they go one under the
// other, each line within the terminal's width.
TEST(CompareTerminal, NarrowTerminalGetsOneSetUpPerBlock) {
  auto pane = comparePane("tmux-256color", "NO_COLOR=1", 36, 80);
  std::vector<int> swordRows;
  std::vector<int> longbowRows;
  const std::vector<std::string> lines = pane->lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 36u) << lines[i];
    if (!lines[i].starts_with(std::string(18, ' '))) continue;  // not a block's heading
    if (lines[i].find("sword") != std::string::npos) swordRows.push_back(static_cast<int>(i));
    if (lines[i].find("longbow") != std::string::npos) longbowRows.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(swordRows.size(), 1u);
  ASSERT_EQ(longbowRows.size(), 1u);
  EXPECT_LT(swordRows[0], longbowRows[0]) << "one block under the other";
  EXPECT_TRUE(pane->screenContains("14.47*"));
}

}  // namespace
