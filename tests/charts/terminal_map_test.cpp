#include "charts/terminal_map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "charts/support/drawn.h"
#include "charts/support/small_maps.h"
#include "console/display_width.h"
#include "support/output_styles.h"

namespace {

TextStyle style(bool utf8, const OutputStyle& marks = {}) {
  TextStyle s;
  s.width = 60;
  s.utf8 = utf8;
  s.marks = marks;
  return s;
}

// Without colours a letter per set-up, '.' where none is ahead; the map's
// cells repeated (6 columns, 3 rows each) to fill the width; round ticks on
// both axes at the values' rows and columns.
TEST(TerminalMap, LettersWithoutColour) {
  const std::string text = terminalMap(threeSetUps(), style(false));
  const std::string expected =
      "ac\n"
      "   |CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\n"
      "10 +CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\n"
      "   |CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\n"
      "   |AAAAAAAAAAAA......BBBBBBBBBBBB\n"
      " 5 +AAAAAAAAAAAA......BBBBBBBBBBBB\n"
      "   |AAAAAAAAAAAA......BBBBBBBBBBBB\n"
      "   |AAAAAAAAAAAA......BBBBBBBBBBBB\n"
      " 0 +AAAAAAAAAAAA......BBBBBBBBBBBB\n"
      "   |AAAAAAAAAAAA......BBBBBBBBBBBB\n"
      "   +---+-----------+-----------+--\n"
      "       0          20          40\n"
      "                 str\n"
      "  A sword   B axe   C bow   . none ahead\n";
  EXPECT_EQ(text, expected);
  // UTF-8: the same letters, the axes in box lines.
  const std::vector<std::string> utf8 = linesOf(terminalMap(threeSetUps(), style(true)));
  EXPECT_EQ(utf8[2], "10 \u2524CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC");
}

// With colours: two map rows in each character row as upper half blocks,
// the upper in the text colour and the lower in the background, each
// set-up in its palette colour; the legend's swatches the same.
TEST(TerminalMap, HalfBlocksInTheSetUpsColours) {
  // Ten columns, each map cell 5 columns and 5 half rows: the third
  // character row has the bow above and the others below.
  MapChart map = threeSetUps();
  map.xs = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  std::vector<int> best;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 10; ++c) best.push_back(map.best[static_cast<std::size_t>(r * 5 + c / 2)]);
  }
  map.best = best;
  const std::string text = terminalMap(map, style(true, xtermStyle()));
  const std::vector<std::string> lines = linesOf(text);
  const std::string block = "\u2580";
  const std::string blocks10 = [&] {
    std::string b;
    for (int i = 0; i < 10; ++i) b += block;
    return b;
  }();
  const std::string blocks20 = blocks10 + blocks10;
  ASSERT_EQ(lines.size(), 13u) << text;
  EXPECT_EQ(lines[1],
            "   \u2502\x1b[38;5;29m\x1b[48;5;29m" + blocks20 + blocks20 + blocks10 + "\x1b[39;49m");
  EXPECT_EQ(lines[3], "   \u2502\x1b[38;5;29m\x1b[48;5;25m" + blocks20 + "\x1b[48;5;250m" +
                          blocks10 + "\x1b[48;5;166m" + blocks20 + "\x1b[39;49m");
  // The last row alone: its colour above, the terminal's own below.
  EXPECT_EQ(lines[8], "   \u2502\x1b[38;5;25m" + blocks20 + "\x1b[38;5;250m" + blocks10 +
                          "\x1b[38;5;166m" + blocks20 + "\x1b[39;49m");
  EXPECT_EQ(lines.back(),
            "  \x1b[48;5;25m  \x1b[39;49m sword   \x1b[48;5;166m  \x1b[39;49m axe   "
            "\x1b[48;5;29m  \x1b[39;49m bow   \x1b[48;5;250m  \x1b[39;49m none ahead");
  // ASCII with colours: a blank on the background, one map row a line.
  const std::vector<std::string> ascii =
      linesOf(terminalMap(threeSetUps(), style(false, xtermStyle())));
  EXPECT_EQ(ascii[1].rfind("   |\x1b[48;5;29m      ", 0), 0u) << ascii[1];
}

// A value map in levels at round values: glyphs from light to dark without
// 256 colours, the scale's colours with them; the legend gives each level's
// values and "never".
TEST(TerminalMap, ValuesInLevels) {
  const std::string plain = terminalMap(risingValues(), style(false));
  // 0 .. 230 (the never cell left out) in levels of 50: 0 to 50, ..., 200
  // to 230, the lowest lightest.
  const std::string expected =
      "ac\n"
      "   |@@@@@@@@@@@@@@@@@@@@@@@@------\n"
      "20 +@@@@@@@@@@@@@@@@@@@@@@@@------\n"
      "   |@@@@@@@@@@@@@@@@@@@@@@@@------\n"
      "   |******************************\n"
      "10 +******************************\n"
      "   |******************************\n"
      "   |..............................\n"
      " 0 +..............................\n"
      "   |..............................\n"
      "   +---+-----------+-----------+--\n"
      "       0          20          40\n"
      "                 str\n"
      "expected hits to kill:\n"
      "  . 0 to 50   : 50 to 100   * 100 to 150   # 150 to 200\n"
      "  @ 200 to 230   - never\n";
  EXPECT_EQ(plain, expected);
  const std::string coloured = terminalMap(risingValues(), style(true, xtermStyle()));
  // The lowest level the scale's darkest, the highest its lightest.
  EXPECT_NE(coloured.find("\x1b[48;5;53m  \x1b[39;49m 0 to 50"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[48;5;220m  \x1b[39;49m 200 to 230"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[48;5;250m  \x1b[39;49m never"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[38;5;220m\x1b[48;5;220m\u2580"), std::string::npos);
}

// More values than columns: sampled, never wider than the terminal; a long
// name in the legend cut with the one mark.
TEST(TerminalMap, WithinTheWidth) {
  MapChart map = threeSetUps();
  map.names[2] = std::string(80, 'b');
  map.xs.clear();
  for (int i = 0; i < 101; ++i) map.xs.push_back(i);
  map.best.assign(101 * 3, 2);
  for (bool utf8 : {false, true}) {
    for (const std::string& line : linesOf(terminalMap(map, style(utf8)))) {
      EXPECT_LE(displayWidth(line), 60) << line;
    }
  }
  EXPECT_NE(terminalMap(map, style(false)).find("  C " + std::string(55, 'b') + "~"),
            std::string::npos);
}

}  // namespace
