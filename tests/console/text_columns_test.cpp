/*
 * Checks text laid out by terminal columns instead of bytes: measuring, cutting, padding, and
 * grouping table columns into blocks that fit a width. The samples mix characters of two, one and
 * no columns, so code that counts bytes or code points gives different results.
 */
#include "console/text_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/display_width.h"

namespace {

const std::string emoji = "\xF0\x9F\x8F\xB9";        // U+1F3F9 bow and arrow: 2 columns
const std::string han = "\xE5\xBC\x93";              // U+5F13: 2 columns
const std::string eAcute = "\xC3\xA9";               // U+00E9: 1 column
const std::string eThenAcute = "e\xCC\x81";          // e, U+0301 combining acute: 1 column
const std::string zeroWidthJoiner = "\xE2\x80\x8D";  // U+200D: no column

TEST(DisplayWidth, ColumnsAsATerminalGivesThem) {
  // Widths are added up character by character. Two emoji with a joiner between them count 2 + 0 +
  // 2 = 4, even though some terminals draw such a sequence as one picture.
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"sword", 5},
      {eAcute + "p" + eAcute + "e", 4},
      {eThenAcute, 1},
      {han + han, 4},
      {emoji, 2},
      {emoji + zeroWidthJoiner + emoji, 4},
      {"\xE2\xA3\xBF", 1},  // a braille cell of the chart
      {"\xFF", 1},          // a stray byte
  };
  for (const auto& [text, columns] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(displayWidth(text), columns);
  }
  EXPECT_EQ(characterWidth(0x3000), 2) << "ideographic space";
  EXPECT_EQ(characterWidth(0x10FFFF), 1);
}

TEST(TextColumns, CutByColumnsWithTheOneMark) {
  struct Case {
    std::string text;
    int columns;
    std::string cut;
  };
  // The mark takes one of the columns, so 5 columns leave 4 for text, which two wide characters
  // fill. With 4 columns only 3 are left: one wide character fits and the result is 3 columns
  // wide.
  const Case cases[] = {
      {"sword", 12, "sword"},
      {"a-rather-long-label", 12, "a-rather-lo~"},
      {eAcute + eAcute + eAcute, 2, eAcute + "~"},
      {han + han + han, 5, han + han + "~"},
      {han + han + han, 4, han + "~"} /* one column short: the wide one does not fit */,
      {eThenAcute + eThenAcute + "x", 2, eThenAcute + "~"} /* the accent stays with its e */,
      {"abc", 1, "~"},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cutToWidth(c.text, c.columns), c.cut);
    EXPECT_LE(displayWidth(cutToWidth(c.text, c.columns)), c.columns);
  }
  // Sixteen emoji in a 12-column slot: five and the mark.
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += emoji;
  EXPECT_EQ(shownText(sixteen, true, 12), emoji + emoji + emoji + emoji + emoji + "~");
  // Each escape is 4 columns. The first two and the "p" make 9; a third would reach 13, over the
  // 11 left beside the mark.
  EXPECT_EQ(shownText("\xC3\xA9p\xC3\xA9", false, 12), "\\xC3\\xA9p~") << "an escape stays whole";
  EXPECT_EQ(shownText("a\\bc", true, 4), "a\\\\~");
  EXPECT_EQ(shownText("a\x1b[2J", true, 12), "a\\x1B[2J");
}

TEST(TextColumns, PaddedByColumns) {
  EXPECT_EQ(padLeft(han, 5), "   " + han);
  EXPECT_EQ(padRight(eAcute, 3), eAcute + "  ");
  EXPECT_EQ(padLeft("toolong", 3), "toolong");
  EXPECT_EQ(padRight(emoji + emoji, 4), emoji + emoji);
}

TEST(TextColumns, BlocksThatFitTheWidth) {
  using Blocks = std::vector<std::pair<std::size_t, std::size_t>>;
  const std::vector<int> fourteen(7, 14);
  // Pairs are half-open index ranges. The lead of 18 counts in each block: 18 + 4 * 14 = 74 fits
  // in 80, but not in the 73 used next, where three columns make 60.
  EXPECT_EQ(columnBlocks(fourteen, 18, 80, 4), (Blocks{{0, 4}, {4, 7}}));
  EXPECT_EQ(columnBlocks(fourteen, 18, 73), (Blocks{{0, 3}, {3, 6}, {6, 7}}));
  EXPECT_EQ(columnBlocks(fourteen, 18, 10),
            (Blocks{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}))
      << "at least one a block";
  const std::vector<int> mixed = {13, 40, 13, 13};
  EXPECT_EQ(columnBlocks(mixed, 12, 80), (Blocks{{0, 3}, {3, 4}}));
  EXPECT_EQ(columnBlocks({}, 12, 80), Blocks{});
}

}  // namespace
