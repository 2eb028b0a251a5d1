// Markdown tables and paragraphs read back by GitHub's parser: the cells and
// lines a reader's page shows are the texts the printer was given.
#include "figures/markdown_table.h"

#include <gtest/gtest.h>

#include "support/markdown_blocks.h"

namespace {

// Outside text that would be markup, HTML, an entity or a cell's end if it
// were written as it is.
const std::vector<std::string> awkward = {
    "sword", "a|b",       "*bold*",  "__under__", "`code`",   "<b>x</b>",
    "&amp;", "[link](x)", "![i](x)", "back\\",    "~~gone~~", "+79.3%",
    "-",     "mäß 剣",    "x\\|y",   "a**",       "**",       "1. one",
};

// The text goes through the printer and then through GitHub's parser, so the test checks what a
// reader sees and leaves the choice of escapes to the printer.
TEST(MarkdownTable, CellsReadBackAsTheyWereGiven) {
  MarkdownTable table;
  table.header = {"", "name", "value"};
  table.align = {ColumnAlign::left, ColumnAlign::left, ColumnAlign::right};
  // Texts at odd places are bold, the others plain: "a**" is number 15, so its own asterisks stand
  // right before the closing bold marks.
  for (std::size_t i = 0; i < awkward.size(); ++i) {
    table.rows.push_back({{"row " + std::to_string(i)}, {awkward[i], i % 2 == 1}, {"12.5", true}});
  }
  const ParsedMarkdown parsed = parseMarkdown(markdownTable(table));
  // An assertion rather than an expectation, since `front()` below needs a table to be there.
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_TRUE(parsed.paragraphs.empty());
  const ParsedTable& back = parsed.tables.front();
  EXPECT_EQ(back.align, (std::vector<std::string>{"left", "left", "right"}));
  // The parser counts the header as row 0, so text `i` is found in row `i + 1`.
  ASSERT_EQ(back.rows.size(), awkward.size() + 1);
  EXPECT_EQ(cellTexts(back)[0], table.header);
  for (std::size_t i = 0; i < awkward.size(); ++i) {
    SCOPED_TRACE(awkward[i]);
    const std::vector<ParsedCell>& row = back.rows[i + 1];
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[1], (ParsedCell{awkward[i], i % 2 == 1}));
    EXPECT_EQ(row[2], (ParsedCell{"12.5", true}));
  }
}

TEST(MarkdownTable, ColumnsLineUpInTheTextAndShortRowsArePadded) {
  MarkdownTable table;
  table.header = {"", "剣", "bow"};
  table.align = {ColumnAlign::left, ColumnAlign::right, ColumnAlign::right};
  // The second row has one cell of three. Widths count what is written: "**14.47**" makes its
  // column nine wide with the marks, and 剣 takes two places, so two spaces bring it to the four of
  // "8.07".
  table.rows = {{{"Expected damage"}, {"8.07"}, {"14.47", true}}, {{"vs first"}}};
  EXPECT_EQ(markdownTable(table),
            "|                 |   剣 |       bow |\n"
            "| :-------------- | ---: | --------: |\n"
            "| Expected damage | 8.07 | **14.47** |\n"
            "| vs first        |      |           |\n");
  const ParsedMarkdown parsed = parseMarkdown(markdownTable(table));
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_EQ(cellTexts(parsed.tables[0])[2], (std::vector<std::string>{"vs first", "", ""}));
}

TEST(MarkdownTable, ParagraphsStayParagraphsOfTheirText) {
  std::vector<std::string> texts = awkward;
  // Each of these would open a heading, quote, list or rule, or underline the text before it, if
  // its start were written as it is.
  for (const char* start : {"# heading", "> quote", "- item", "+ item", "* item", "1. item",
                            "12) item", "===", "---", "***", "never: no hit does damage"}) {
    texts.emplace_back(start);
  }
  std::string document;
  // The added newline keeps neighbours apart; lines that touch would be read as one paragraph.
  for (const std::string& text : texts) document += markdownParagraph(text) + "\n";
  const ParsedMarkdown parsed = parseMarkdown(document);
  // The message is evaluated only on failure, when `others` has an element for `front()` to
  // return.
  EXPECT_TRUE(parsed.others.empty()) << parsed.others.front();
  EXPECT_EQ(parsed.paragraphs, texts);
}

}  // namespace
