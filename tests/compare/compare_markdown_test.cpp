// compare's Markdown read back by GitHub's parser: the same cells as the
// text shows, the best of each row in bold, the notes and the summary as
// paragraphs, and names shown exactly as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/compare_cells.h"
#include "compare/markdown_output.h"
#include "compare/support/compare_tables.h"
#include "support/markdown_blocks.h"

namespace {

using namespace compare_tables;

// The rows the table is to show: the header, the mode, the inputs under
// their title, then each group's figures under theirs.
std::vector<std::vector<ParsedCell>> expectedRows(const CompareTable& t) {
  std::vector<std::vector<ParsedCell>> rows;
  rows.push_back({{""}});
  for (const std::string& name : t.names) rows.back().push_back({name});
  rows.push_back({{"mode"}});
  for (const ::SetUp& s : t.setUps) rows.back().push_back({std::string(modeName(s.mode))});
  const auto title = [&](const std::string& text) {
    rows.push_back({{text, true}});
    rows.back().resize(t.names.size() + 1);
  };
  title(std::string(inputsTitle));
  for (SetUpField field : fieldsShown(t)) {
    rows.push_back({{std::string(fieldName(field))}});
    for (std::size_t i = 0; i < t.names.size(); ++i)
      rows.back().push_back({inputText(t, i, field)});
  }
  std::optional<FigureGroup> group;
  for (const CompareRow& row : t.rows) {
    if (row.group != group && row.group != FigureGroup::vsBaseline) title(groupTitle(t, row.group));
    group = row.group;
    rows.push_back({{row.label}});
    for (std::size_t i = 0; i < t.names.size(); ++i) {
      rows.back().push_back({cellText(row, row.values[i]), row.isBest(i)});
    }
  }
  return rows;
}

TEST(CompareMarkdown, TheCellsOfTheTextAndTheBestInBold) {
  const CompareTable t = twoSetUps();
  const ParsedMarkdown parsed = parseMarkdown(compareMarkdown(t));
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_TRUE(parsed.others.empty());
  EXPECT_EQ(parsed.tables[0].rows, expectedRows(t));
  EXPECT_EQ(parsed.tables[0].align, (std::vector<std::string>{"left", "right", "right"}));
  EXPECT_EQ(parsed.paragraphs,
            (std::vector<std::string>{"never: no hit does damage, so the enemy is never killed",
                                      "best expected: longbow, +10.0% over sword; fastest kill: "
                                      "all level, 11 hits for 90%"}));
}

// Names a forum would take for markup show as they are, in the table and
// in the summary.
TEST(CompareMarkdown, NamesShowExactlyAsTheyAre) {
  CompareTable t = twoSetUps(std::nullopt);
  t.names = {"*star* | pipe", "<b>&amp;</b> _x_"};
  const ParsedMarkdown parsed = parseMarkdown(compareMarkdown(t));
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_EQ(parsed.tables[0].rows, expectedRows(t));
  EXPECT_EQ(parsed.paragraphs,
            std::vector<std::string>{"best expected: <b>&amp;</b> _x_, +10.0% over *star* | pipe"});
}

}  // namespace
