// compare and sweep with --format markdown as a forum or a wiki shows them:
// read back by GitHub's parser, each row holds the cells the text output
// shows for it, the best in bold where the text marks it with '*'.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/markdown_blocks.h"

namespace {

const std::vector<std::string> twoSetUps = {
    "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20",
    "longbow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=12,blow=25,pierce=9"};

struct TextAndMarkdown {
  std::string text;
  ParsedMarkdown markdown;  // with its one table
};

// The command's text, and its Markdown as the parser reads it.
TextAndMarkdown run(const std::string& command, const std::vector<std::string>& more) {
  std::vector<std::string> arguments = {command};
  arguments.insert(arguments.end(), more.begin(), more.end());
  arguments.insert(arguments.end(), twoSetUps.begin(), twoSetUps.end());
  const Outcome text = runProgram(arguments, "", {"HOME=/nonexistent"});
  arguments.insert(arguments.end(), {"--format", "markdown"});
  const Outcome markdown = runProgram(arguments, "", {"HOME=/nonexistent"});
  EXPECT_EQ(markdown.status, 0) << markdown.err;
  TextAndMarkdown both{text.out, parseMarkdown(markdown.out)};
  EXPECT_EQ(both.markdown.tables.size(), 1u);
  if (both.markdown.tables.empty()) both.markdown.tables.emplace_back();
  return both;
}

// The words of the text's line that starts with `label` (after any indent),
// each followed by '*' where the text marks it.
std::vector<std::string> textCells(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, label.size(), label) != 0) continue;
    if (line.size() > start + label.size() && line[start + label.size()] != ' ') continue;
    std::istringstream words(line.substr(start + label.size()));
    std::vector<std::string> cells;
    for (std::string word; words >> word;) cells.push_back(word);
    return cells;
  }
  return {};
}

// The words of the row's cells after its first, as the text writes them.
std::vector<std::string> asText(const std::vector<ParsedCell>& row) {
  std::vector<std::string> words;
  for (std::size_t i = 1; i < row.size(); ++i) {
    std::istringstream cell(row[i].text);
    for (std::string word; cell >> word;) words.push_back(word);
    if (row[i].strong) words.back() += "*";
  }
  return words;
}

TEST(Markdown, CompareShowsTheCellsOfTheText) {
  const TextAndMarkdown both = run("compare", {"--enemy-hp", "1000"});
  const ParsedMarkdown& parsed = both.markdown;
  const auto& rows = parsed.tables[0].rows;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(asText(rows[0]), (std::vector<std::string>{"sword", "longbow"}));
  std::size_t compared = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r][0].strong || rows[r][0].text == "mode") continue;  // a group's title, the modes
    SCOPED_TRACE(rows[r][0].text);
    EXPECT_EQ(asText(rows[r]), textCells(both.text, rows[r][0].text));
    ++compared;
  }
  EXPECT_EQ(compared, 9u + 4u + 8u + 5u + 1u) << "inputs, game, exact, kill, vs first";
  ASSERT_EQ(parsed.paragraphs.size(), 1u);
  EXPECT_EQ(parsed.paragraphs[0],
            "best expected: longbow, +79.3% over sword; fastest kill: longbow, 73 hits for 90%");
}

TEST(Markdown, SweepShowsTheCellsOfTheText) {
  const TextAndMarkdown both = run("sweep", {"ac=0..40:10"});
  const ParsedMarkdown& parsed = both.markdown;
  const auto& rows = parsed.tables[0].rows;
  ASSERT_EQ(rows.size(), 1u + 5u);
  EXPECT_EQ(asText(rows[0]), textCells(both.text, "ac"));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    SCOPED_TRACE(rows[r][0].text);
    EXPECT_EQ(asText(rows[r]), textCells(both.text, rows[r][0].text));
  }
  ASSERT_FALSE(parsed.paragraphs.empty());
  EXPECT_EQ(parsed.paragraphs[0], "expected damage by ac");
  for (std::size_t p = 1; p < parsed.paragraphs.size(); ++p) {
    EXPECT_NE(both.text.find("\n" + parsed.paragraphs[p] + "\n"), std::string::npos)
        << parsed.paragraphs[p];
  }
}

}  // namespace
