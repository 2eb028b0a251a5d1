#include "charts/terminal_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "charts/support/drawn.h"
#include "charts/support/two_lines.h"
#include "console/display_width.h"
#include "console/visible_text.h"
#include "support/output_styles.h"

namespace {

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
  EXPECT_NE(coloured.find("\x1b[38;5;25m"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[38;5;166m"), std::string::npos);
  // Every colour is the terminal's default again before its line ends.
  for (const std::string& line : linesOf(coloured)) {
    const std::size_t set = line.rfind("\x1b[3");
    if (set == std::string::npos) continue;
    EXPECT_NE(line.find("\x1b[39;49m", set), std::string::npos) << line;
  }
  EXPECT_EQ(withoutColour(coloured), braille);
}

// Only the colours the terminal's entry lists, in the palette's order:
// none without colours; with 256 the palette's own; with 16 blue, red,
// magenta, cyan, green, grey; with 8 no grey (bright black).
TEST(TerminalChart, ColoursAreTheTerminalsOwnInThePalettesOrder) {
  LineChart eight = twoLines();
  while (eight.series.size() < 8) eight.series.push_back(eight.series.back());
  TextStyle vt100 = style(80, true, false);
  vt100.marks = vt100Style();
  EXPECT_EQ(terminalChart(eight, vt100), terminalChart(eight, style(80, true, false)));
  const auto colourOrder = [&](int colours) {
    TextStyle s = style(80, false, true);
    for (std::size_t n = static_cast<std::size_t>(colours); n < s.marks.foreground.size(); ++n) {
      s.marks.foreground[n].clear();
      s.marks.background[n].clear();
    }
    // The legend's marks in their colours, in order.
    const std::vector<std::string> lines = linesOf(terminalChart(eight, s));
    std::vector<std::string> order;
    for (const std::string& line : lines) {
      if (line.find(" bow") == std::string::npos) continue;
      for (std::size_t at = line.find("\x1b["); at != std::string::npos;
           at = line.find("\x1b[", at + 1)) {
        const std::string sequence = line.substr(at, line.find('m', at) - at + 1);
        if (sequence != "\x1b[39;49m") order.push_back(sequence);
      }
    }
    return order;
  };
  EXPECT_EQ(colourOrder(256),
            (std::vector<std::string>{"\x1b[38;5;25m", "\x1b[38;5;166m", "\x1b[38;5;29m",
                                      "\x1b[38;5;132m", "\x1b[38;5;136m", "\x1b[38;5;67m",
                                      "\x1b[38;5;244m", "\x1b[38;5;100m"}));
  EXPECT_EQ(colourOrder(16), (std::vector<std::string>{"\x1b[34m", "\x1b[31m", "\x1b[35m",
                                                       "\x1b[36m", "\x1b[32m", "\x1b[90m"}));
  EXPECT_EQ(colourOrder(8),
            (std::vector<std::string>{"\x1b[34m", "\x1b[31m", "\x1b[35m", "\x1b[36m", "\x1b[32m"}));
}

// A flat line at a tick value lies on that tick's row, across the plot;
// a rising one starts at the bottom and ends at the top. The axis runs
// from the lowest value to the highest (0 to 40), its name above it.
TEST(TerminalChart, LinesFallWhereTheirValuesSay) {
  LineChart chart;
  chart.title = "t";
  chart.xLabel = "str";
  chart.yLabel = "damage";
  ChartSeries flat{"flat", {}};
  ChartSeries ramp{"ramp", {}};
  for (int i = 0; i <= 40; ++i) {
    chart.xs.push_back(i);
    flat.ys.push_back(20.0);
    ramp.ys.push_back(i);
  }
  chart.series = {flat, ramp};
  const std::vector<std::string> lines = linesOf(terminalChart(chart, style(60, false, false), 12));
  // title, the y axis' name, 12 plot rows, the axis, its labels, its name,
  // the legend
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[1], "damage");
  int row20 = -1;
  for (int row = 2; row <= 13; ++row) {
    if (lines[row].rfind("20 +", 0) == 0) row20 = row;
  }
  ASSERT_NE(row20, -1);
  EXPECT_GT(std::count(lines[row20].begin(), lines[row20].end(), '*'), 35);
  EXPECT_EQ(lines[13].rfind(" 0 ++", 0), 0u) << lines[13];  // the ramp's start
  EXPECT_EQ(lines[2].back(), '+') << lines[2];              // and its end
  EXPECT_EQ(lines[2].rfind("40 +", 0), 0u) << lines[2];
  // Where the lines share a cell, '=' (not the one drawn last), and the
  // legend says so.
  EXPECT_NE(lines[row20].find('='), std::string::npos) << lines[row20];
  EXPECT_EQ(lines[17], "  * flat   + ramp   = both");

  chart.series[1].name = std::string(64, 'n');
  const std::vector<std::string> cut = linesOf(terminalChart(chart, style(60, false, false), 12));
  ASSERT_EQ(cut.size(), 20u);
  EXPECT_EQ(cut[18], "  + " + std::string(55, 'n') + "~") << "cut with the one mark";
}

// Data from 5.125 to 20.5 gets an axis that runs just so far (not from 0
// to 30), with ticks at round values within it.
TEST(TerminalChart, TheAxisIsFittedToTheData) {
  LineChart chart = twoLines();
  for (ChartSeries& series : chart.series) {
    for (std::optional<double>& y : series.ys) *y = *y / 40 * 20.5;
  }
  const std::vector<std::string> lines = linesOf(terminalChart(chart, style(80, false, false), 16));
  std::vector<std::string> labels;
  for (std::size_t row = 2; row <= 17; ++row) {
    const std::string label = lines[row].substr(0, lines[row].find_first_of("|+"));
    if (label.find_first_not_of(' ') != std::string::npos) labels.push_back(label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"20 ", "15 ", "10 "})) << lines[2];
  EXPECT_EQ(lines[2].find('*'), 4u) << "the sword's first point on the top row: " << lines[2];
}

// From 20 to 200,000 the axis is logarithmic, said beside its name; "never"
// has a row of its own above the plot with the marks of the set-ups that
// never kill there.
TEST(TerminalChart, AWideSpanTakesALogScaleAndNeverARow) {
  const std::vector<std::string> lines =
      linesOf(terminalChart(wideSpan(), style(80, false, false), 16));
  EXPECT_EQ(lines[1], "expected hits to kill (log scale)");
  ASSERT_EQ(lines[2].rfind(" never +", 0), 0u) << lines[2];
  // 71 columns of plot after "100000 +": ac=30 three quarters along them.
  EXPECT_EQ(lines[2].find('+', 8), 8u + 53) << "the bow's first never, at ac=30";
  std::vector<std::string> labels;
  for (std::size_t row = 3; row <= 18; ++row) {
    std::string label = lines[row].substr(0, lines[row].find_first_of("|+"));
    label.erase(0, label.find_first_not_of(' '));
    if (!label.empty()) labels.push_back(label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"100000 ", "10000 ", "1000 ", "100 "}));
}

// A crossing shows as 'X' where the lines meet, and the legend says so.
TEST(TerminalChart, CrossingsAreMarked) {
  LineChart chart = twoLines();
  chart.crossings.push_back({0, 1, 37.5, 17.5, "ac=37.5"});
  const std::string text = terminalChart(chart, style(80, true, false), 16);
  const std::vector<std::string> lines = linesOf(text);
  int marked = 0;
  for (std::size_t row = 1; row <= 17; ++row) {
    const std::size_t at = lines[row].find('X');
    if (at == std::string::npos) continue;
    ++marked;
    // 17.5 of 10..40: three quarters of the way down the 16 rows.
    EXPECT_NEAR(static_cast<double>(row - 1), 1 + 15 * (40 - 17.5) / 30, 1.01) << text;
  }
  EXPECT_EQ(marked, 1) << text;
  EXPECT_NE(text.find("X crossing"), std::string::npos);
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
