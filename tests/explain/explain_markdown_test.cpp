// explain as Markdown, read back by GitHub's parser: the steps and the
// worth of a point in the same words and cells as the text, outside text
// shown as it is.
#include <gtest/gtest.h>

#include "explain/explain_lines.h"
#include "explain/explain_output.h"
#include "explain/markdown_output.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"
#include "support/markdown_blocks.h"

namespace {

// Runs explain on an inline set-up and holds its parsed Markdown against values built from the
// same ExplainResult. explainOf establishes the float settings before anything is parsed or
// computed. The test then expects two tables, the steps before the worth, and three paragraphs.
// The expected words come from explainSteps, worthCells and the title functions, so a figure wrong
// in the result itself would not show here.
ExplainResult explainOf(const char* setUp, const std::string& name, std::optional<double> enemyHp) {
  establishFloatSettings();
  std::string error;
  ExplainRequest request;
  request.setUp.name = name;
  request.setUp.setUp = parseInlineSetUp(setUp, error)->setUp;
  request.enemy.hitPoints = enemyHp;
  return runExplain(request);
}

TEST(ExplainMarkdown, TheStepsAndTheWorthInTheCellsOfTheText) {
  const struct {
    const char* setUp;
    std::optional<double> enemyHp;
  } cases[] = {
      {"weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20", 300.0},
      {"bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40,ac=20,blow=10,pierce=10",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setUp);
    // The name holds emphasis marks, a pipe and angle brackets, which must come back from the
    // parser as plain characters in the title.
    const ExplainResult result = explainOf(c.setUp, "*my* | <sword>", c.enemyHp);
    ASSERT_TRUE(result.failure.empty()) << result.failure;
    const std::string markdown = explainMarkdown(result);
    EXPECT_EQ(explainOutput(result, OutputFormat::markdown, {}), markdown);
    const ParsedMarkdown parsed = parseMarkdown(markdown);
    EXPECT_TRUE(parsed.others.empty());
    // Fatal, because both tables are indexed below.
    ASSERT_EQ(parsed.tables.size(), 2u);

    const std::vector<ExplainStep> steps = explainSteps(result);
    const auto stepRows = cellTexts(parsed.tables[0]);
    // One title row comes before the steps, so step i is in row i + 1.
    ASSERT_EQ(stepRows.size(), 1 + steps.size());
    EXPECT_EQ(stepRows[0], (std::vector<std::string>{"step", "how it is worked out"}));
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(stepRows[i + 1][0], std::to_string(i + 1));
      // The step's own words first, then each line that goes on with it.
      std::size_t at = stepRows[i + 1][1].find(steps[i].text);
      EXPECT_EQ(at, 0u) << stepRows[i + 1][1];
      for (const std::string& more : steps[i].more) {
        // Searching on from the last match keeps the lines in order; after a miss, at is npos and
        // later lines miss too.
        at = stepRows[i + 1][1].find(more, at);
        EXPECT_NE(at, std::string::npos) << more;
      }
    }
    const WorthCells worth = worthCells(result);
    std::vector<std::vector<std::string>> worthRows = {worth.titles};
    worthRows.insert(worthRows.end(), worth.rows.begin(), worth.rows.end());
    EXPECT_EQ(cellTexts(parsed.tables[1]), worthRows);
    // Enemy hit points add two columns: five titles for the weapon with 300, three for the bow
    // with none.
    EXPECT_EQ(worthRows[0].size(), c.enemyHp ? 5u : 3u);

    EXPECT_EQ(parsed.paragraphs,
              (std::vector<std::string>{explainTitle(result, "*my* | <sword>"), worthTitle(result),
                                        raiseFirstLine(result)}));
  }
}

}  // namespace
