// allocate as Markdown, read back by GitHub's parser: every table in the
// cells of the text, the sentences as paragraphs.
#include <gtest/gtest.h>

#include <algorithm>

#include "allocate/allocate_lines.h"
#include "allocate/allocate_output.h"
#include "allocate/markdown_output.h"
#include "allocate/support/allocate_requests.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"
#include "support/markdown_blocks.h"

namespace {

// The titles become row 0, so row r of the cells is at index r + 1.
std::vector<std::vector<std::string>> rowsOf(const SplitCells& cells) {
  std::vector<std::vector<std::string>> rows = {cells.titles};
  rows.insert(rows.end(), cells.rows.begin(), cells.rows.end());
  return rows;
}

AllocateResult allocateOf(const char* setUp, std::vector<SetUpField> fields, std::int64_t points,
                          ChosenFigure goal, std::optional<double> enemyHp) {
  // These tests have no fixture to set the float settings, so each evaluation does it first.
  establishFloatSettings();
  AllocateRequest request = requestOf(setUp, std::move(fields), points, goal, enemyHp);
  // Brackets and asterisks mean something in Markdown: left unescaped, the name would not read
  // back as written in the headline.
  request.setUp.name = "[strong] *axe*";
  return runAllocate(request);
}

// Builds the expected tables in the order of the output (best split, runners-up, trade-off,
// levelling) from the cell helpers, then compares them with what the parser finds. The paragraphs
// are compared as a list of their own, so their place between the tables is not checked.
TEST(AllocateMarkdown, TheTablesInTheCellsOfTheText) {
  const AllocateResult cases[] = {
      // A re-spend, with a goal of hits for 95%.
      allocateOf("weapon:str=30,min=10,max=25,ac=20", {SetUpField::str, SetUpField::pierce}, 6,
                 {FigureKind::hitsFor, 0, 95}, 500.0),
      // Points in two fields worth the same: runners-up, and a trade-off
      // with splits alike.
      allocateOf("weapon:str=30,min=10,max=25", {SetUpField::min, SetUpField::max}, 4, {},
                 std::nullopt),
      // No points to spend: no levelling.
      allocateOf("bow:str=30,agi=20,min=4,max=9,ac=8", {SetUpField::agi}, 0, {}, std::nullopt),
  };
  for (const AllocateResult& result : cases) {
    const AllocateRequest& request = result.request;
    SCOPED_TRACE(result.request.points);
    const std::string markdown = allocateMarkdown(result);
    EXPECT_EQ(allocateOutput(result, OutputFormat::markdown, {}), markdown);
    const ParsedMarkdown parsed = parseMarkdown(markdown);
    // Only tables and paragraphs are compared below, so a block of another kind would otherwise go
    // unnoticed.
    EXPECT_TRUE(parsed.others.empty());

    std::vector<std::vector<std::vector<std::string>>> tables = {
        rowsOf(splitCells(request, {result.best.front()}))};
    // The first of the best has its own table above; the runners-up get one only when there are
    // some.
    if (result.best.size() > 1) {
      tables.push_back(rowsOf(splitCells(request, {result.best.begin() + 1, result.best.end()})));
    }
    const ShownFront front = shownFront(request, result.front);
    auto frontRows = rowsOf(splitCells(request, front.rows));
    const bool alike =
        std::any_of(front.alike.begin(), front.alike.end(), [](std::size_t n) { return n > 0; });
    // One count above 0 gives the whole table the extra column, so every row needs a cell for it,
    // also those whose own count is 0.
    if (alike) {
      frontRows[0].push_back("alike");
      for (std::size_t r = 0; r < front.rows.size(); ++r) {
        frontRows[r + 1].push_back(alikeWords(front.alike[r]));
      }
    }
    tables.push_back(frontRows);
    std::vector<std::string> budgets;
    for (std::size_t b = 0; b < result.levels.size(); ++b) budgets.push_back(std::to_string(b));
    // Row b is the budget b: 6 points give rows 0 to 6. With 0 points the table is left out.
    if (request.points > 0) {
      tables.push_back(rowsOf(splitCells(request, result.levels, "points", budgets)));
    }
    // Must stop the test on a mismatch, as the loop indexes the parsed tables by the expected
    // count.
    ASSERT_EQ(parsed.tables.size(), tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      EXPECT_EQ(cellTexts(parsed.tables[t]), tables[t]) << t;
    }

    // The runners-up sentence is expected even where there are no runners-up and so no table.
    std::vector<std::string> paragraphs = {allocateHeadline(request, request.setUp.name),
                                           bestSplitLine(result), runnersUpLine(result),
                                           tradeOffLine(request)};
    if (request.points > 0) paragraphs.emplace_back(levellingTitle);
    for (const std::string& line : levellingLines(result)) paragraphs.push_back(line);
    paragraphs.push_back(methodLine(result));
    EXPECT_EQ(parsed.paragraphs, paragraphs);
  }
  // Guards the cases themselves: without runners-up or a re-spend in them, the comparisons above
  // would still pass but no longer cover those parts.
  EXPECT_GT(cases[1].best.size(), 1u) << "the case is to show runners-up";
  EXPECT_TRUE(cases[0].respend) << "the case is to show a re-spend";
}

}  // namespace
