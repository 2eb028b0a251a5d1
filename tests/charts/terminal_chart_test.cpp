#include "charts/terminal_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "charts/support/two_lines.h"
#include "console/display_width.h"
#include "console/visible_text.h"
#include "support/output_styles.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// `width` columns, braille or ASCII, an xterm's colours or none, names as
// UTF-8 or not.
TextStyle style(int width, bool utf8, bool colour, bool utf8Names = true) {
  TextStyle style;
  style.width = width;
  style.utf8 = utf8;
  if (colour) style.marks = xtermStyle();
  style.utf8Names = utf8Names;
  return style;
}

// What a terminal shows of a line: the SGR sequences taken out.
std::string withoutColour(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b') {
      i = line.find('m', i);
      continue;
    }
    out += line[i];
  }
  return out;
}

TEST(TerminalChart, NoLineWiderThanTheTerminal) {
  for (int width : {40, 60, 80, 132}) {
    for (bool utf8 : {false, true}) {
      SCOPED_TRACE(testing::Message() << width << (utf8 ? " utf8" : " ascii"));
      const std::string chart = terminalChart(twoLines(), style(width, utf8, true), 16);
      int widest = 0;
      for (const std::string& line : linesOf(chart)) {
        widest = std::max(widest, displayWidth(withoutColour(line)));
      }
      EXPECT_LE(widest, std::max(width, 60));
      EXPECT_GE(widest, std::max(width, 60) - 2);
    }
  }
}

TEST(TerminalChart, AsciiIsAsciiAndColourOnlyWhenAsked) {
  const std::string plain = terminalChart(twoLines(), style(80, false, false), 16);
  for (char c : plain) {
    EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80 && (c == '\n' || c >= ' ')) << int(c);
  }
  const std::string braille = terminalChart(twoLines(), style(80, true, false), 16);
  EXPECT_EQ(braille.find('\x1b'), std::string::npos);
  EXPECT_NE(braille.find("\xe2\xa0"), std::string::npos);  // U+28xx, braille

  const std::string coloured = terminalChart(twoLines(), style(80, true, true), 16);
  EXPECT_NE(coloured.find("\x1b[34m"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[31m"), std::string::npos);
  // Every colour is the terminal's default again before its line ends.
  for (const std::string& line : linesOf(coloured)) {
    const std::size_t set = line.rfind("\x1b[3");
    if (set == std::string::npos) continue;
    EXPECT_NE(line.find("\x1b[39;49m", set), std::string::npos) << line;
  }
  EXPECT_EQ(withoutColour(coloured), braille);
}

// Only the colours the terminal's entry lists: none on a terminal without
// colours, and white for grey where there are no bright ones.
TEST(TerminalChart, ColoursAreTheTerminalsOwn) {
  LineChart eight = twoLines();
  while (eight.series.size() < 8) eight.series.push_back(eight.series.back());
  TextStyle vt100 = style(80, true, false);
  vt100.marks = vt100Style();
  EXPECT_EQ(terminalChart(eight, vt100), terminalChart(eight, style(80, true, false)));
  TextStyle eightColours = style(80, true, true);
  for (std::size_t n = 8; n < eightColours.marks.foreground.size(); ++n) {
    eightColours.marks.foreground[n].clear();
  }
  const std::string chart = terminalChart(eight, eightColours);
  EXPECT_EQ(chart.find("\x1b[90m"), std::string::npos);
  EXPECT_NE(chart.find("\x1b[37m"), std::string::npos);
  EXPECT_NE(terminalChart(eight, style(80, true, true)).find("\x1b[90m"), std::string::npos);
}

// A flat line at a tick value lies on that tick's row, across the plot;
// a rising one starts at the bottom and ends at the top.
TEST(TerminalChart, LinesFallWhereTheirValuesSay) {
  LineChart chart;
  chart.title = "t";
  chart.xLabel = "str";
  ChartSeries flat{"flat", {}};
  ChartSeries ramp{"ramp", {}};
  for (int i = 0; i <= 40; ++i) {
    chart.xs.push_back(i);
    flat.ys.push_back(20.0);
    ramp.ys.push_back(i);
  }
  chart.series = {flat, ramp};
  const std::vector<std::string> lines = linesOf(terminalChart(chart, style(60, false, false), 12));
  // title, 12 plot rows, the axis, its labels, its name, the legend
  ASSERT_EQ(lines.size(), 17u);
  int row20 = -1;
  for (int row = 1; row <= 12; ++row) {
    if (lines[row].rfind("20 +", 0) == 0) row20 = row;
  }
  ASSERT_NE(row20, -1);
  EXPECT_GT(std::count(lines[row20].begin(), lines[row20].end(), '*'), 40);
  EXPECT_EQ(lines[12].rfind(" 0 ++", 0), 0u) << lines[12];  // the ramp's start
  EXPECT_EQ(lines[1].back(), '+') << lines[1];              // and its end
  EXPECT_EQ(lines[1].rfind("40 +", 0), 0u) << lines[1];
  EXPECT_EQ(lines[16], "  * flat   + ramp");

  chart.series[1].name = std::string(64, 'n');
  const std::vector<std::string> cut = linesOf(terminalChart(chart, style(60, false, false), 12));
  ASSERT_EQ(cut.size(), 18u);
  EXPECT_EQ(cut[17], "  + " + std::string(55, 'n') + "~") << "cut with the one mark";
}

TEST(TerminalChart, NamesCannotReachTheTerminalAsControls) {
  LineChart chart = twoLines();
  chart.series[0].name = "evil\x1b]0;title\x07";
  chart.series[1].name =
      "\xc3\xa9"
      "p"
      "\xc3\xa9"
      "e";  // é
  // A terminal whose locale is not UTF-8: every byte from 0x80 escaped.
  const std::string ascii = terminalChart(chart, style(80, false, false, false), 16);
  EXPECT_NE(ascii.find("evil\\x1B]0;title\\x07"), std::string::npos);
  EXPECT_NE(ascii.find("\\xC3\\xA9p\\xC3\\xA9e"), std::string::npos) << ascii;
  EXPECT_EQ(ascii.find('\x1b'), std::string::npos);
  const std::string utf8 = terminalChart(chart, style(80, true, false), 16);
  EXPECT_NE(utf8.find("\xc3\xa9"
                      "p"
                      "\xc3\xa9"
                      "e"),
            std::string::npos);
  EXPECT_EQ(terminalText("a\xc2\x9b"
                         "b\xff",
                         true),
            "a\\xC2\\x9Bb\\xFF");  // C1 CSI, bad byte
}

}  // namespace
