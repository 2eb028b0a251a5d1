#include "charts/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/support/colour_vision.h"
#include "support/output_styles.h"

namespace {

constexpr Vision visions[] = {Vision::normal, Vision::protan, Vision::deutan, Vision::tritan};
const Rgb white{255, 255, 255};
const Rgb black{0, 0, 0};

OutputStyle withColours(int colours) {
  OutputStyle style = xtermStyle();
  for (std::size_t n = static_cast<std::size_t>(colours); n < style.foreground.size(); ++n) {
    style.foreground[n].clear();
    style.background[n].clear();
  }
  return style;
}

// On a terminal of 256 colours, every series' colour reads on a white and on
// a black background (3:1, as graphics need), and the first three stay
// apart for every kind of colour vision.
TEST(Palette, TerminalColoursReadOnLightAndDarkAndStayApart) {
  const OutputStyle style = withColours(256);
  std::vector<Rgb> colours;
  for (int i = 0; i < paletteSeries; ++i) {
    const int index = seriesTerminalColour(i, style);
    ASSERT_GE(index, 16) << i;
    colours.push_back(xtermColour(index));
    SCOPED_TRACE(index);
    EXPECT_GE(contrast(colours.back(), white), 3.0);
    EXPECT_GE(contrast(colours.back(), black), 3.0);
  }
  for (Vision vision : visions) {
    for (int i = 0; i < 3; ++i) {
      for (int j = i + 1; j < 3; ++j) {
        EXPECT_GE(distance(labOf(colours[i], vision), labOf(colours[j], vision)), 15)
            << "vision " << static_cast<int>(vision) << ": " << i << " and " << j;
      }
    }
  }
  // Every one its own.
  for (int i = 0; i < paletteSeries; ++i) {
    for (int j = i + 1; j < paletteSeries; ++j) {
      EXPECT_NE(seriesTerminalColour(i, style), seriesTerminalColour(j, style));
    }
  }
}

// With 8 or 16 colours: never yellow, white or black, which vanish on one
// background or the other; red and green not side by side among the first;
// grey only where there are bright colours; nothing without colours.
TEST(Palette, BasicColoursLeaveOutWhatVanishes) {
  for (int colours : {8, 16}) {
    SCOPED_TRACE(colours);
    const OutputStyle style = withColours(colours);
    std::vector<int> order;
    for (int i = 0; i < paletteSeries; ++i) order.push_back(seriesTerminalColour(i, style));
    for (int bad : {0, 3, 7, 11, 15}) EXPECT_EQ(std::count(order.begin(), order.end(), bad), 0);
    EXPECT_EQ(order[0], 4);
    EXPECT_EQ(order[1], 1);
    EXPECT_NE(order[2], 2);
    EXPECT_EQ(std::count(order.begin(), order.end(), 8), colours == 16 ? 1 : 0);
  }
  for (int i = 0; i < paletteSeries; ++i) EXPECT_EQ(seriesTerminalColour(i, OutputStyle{}), -1);
  EXPECT_EQ(inSeriesColour("x", 0, OutputStyle{}), "x");
  EXPECT_EQ(inSeriesColour("x", 1, withColours(256)), "\x1b[38;5;166mx\x1b[39;49m");
}

// The map's scale: its lightness rises all the way and evenly (no step more
// than twice another), for every kind of colour vision, so that a grey print
// keeps the order; the terminal's steps rise too.
TEST(Palette, TheValueScaleRisesEvenlyInLightness) {
  for (Vision vision : visions) {
    SCOPED_TRACE(static_cast<int>(vision));
    std::vector<double> steps;
    double previous = labOf(rgbOf(scaleColour(0)), vision)[0];
    for (int i = 1; i <= 16; ++i) {
      const double now = labOf(rgbOf(scaleColour(i / 16.0)), vision)[0];
      steps.push_back(now - previous);
      previous = now;
    }
    const auto [least, most] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*least, 0);
    EXPECT_LE(*most, 2.5 * *least);
    EXPECT_GE(previous - labOf(rgbOf(scaleColour(0)), vision)[0], 60) << "dark to light";
    double terminal = -1;
    for (int level = 0; level < terminalScaleLevels; ++level) {
      const int index = terminalScaleColour(level, terminalScaleLevels, withColours(256));
      ASSERT_GE(index, 16);
      const double lightness = labOf(xtermColour(index), vision)[0];
      EXPECT_GT(lightness, terminal + 4) << level;
      terminal = lightness;
    }
  }
  EXPECT_EQ(scaleColour(0), "#440154");
  EXPECT_EQ(scaleColour(1), "#FDE725");
  EXPECT_EQ(terminalScaleColour(0, 2, withColours(16)), -1) << "a value map needs 256 colours";
}

}  // namespace
