#include "charts/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr SeriesLook looks[paletteSeries] = {
    {"#0072B2", "", "circle"},      {"#D55E00", "8 4", "square"},
    {"#009E73", "2 3", "triangle"}, {"#CC79A7", "10 3 2 3", "diamond"},
    {"#E69F00", "4 4", "down"},     {"#56B4E9", "12 3 3 3 3 3", "plus"},
    {"#000000", "1 3", "cross"},    {"#F0E442", "6 2", "ring"},
};

// xterm's 256 colours: 16 + 36 r + 6 g + b over the levels 0, 95, 135, 175,
// 215, 255, then greys. #005FAF, #D75F00, #00875F, #AF5F87, #AF8700,
// #5F87AF, #808080, #878700.
constexpr int cubeColours[paletteSeries] = {25, 166, 29, 132, 136, 67, 244, 100};
// Basic colours: blue, red, magenta, cyan, green, grey (bright black), then
// the terminal's own colour.
constexpr int basicColours[paletteSeries] = {4, 1, 5, 6, 2, 8, -1, -1};

// viridis at 9 even steps (t = 0, 1/8, ..., 1).
constexpr unsigned char viridis[9][3] = {
    {0x44, 0x01, 0x54}, {0x47, 0x2d, 0x7b}, {0x3b, 0x52, 0x8b},
    {0x2c, 0x72, 0x8e}, {0x21, 0x90, 0x8c}, {0x27, 0xad, 0x81},
    {0x5d, 0xc8, 0x63}, {0xaa, 0xdc, 0x32}, {0xfd, 0xe7, 0x25},
};
// The same scale in six of the 256 colours whose lightness rises by steps of
// at least 6 (CIE L* 21, 44, 52, 64, 79, 87) for every kind of colour vision:
// #5F005F, #5F5FAF, #0087AF, #00AF87, #87D75F, #FFD700.
constexpr int cubeScale[terminalScaleLevels] = {53, 61, 31, 36, 113, 220};

bool hasCube(const OutputStyle& style) { return style.hasColour(255); }

}  // namespace

SeriesLook seriesLook(int i) { return looks[std::max(i, 0) % paletteSeries]; }

int seriesTerminalColour(int i, const OutputStyle& style) {
  const int n = std::max(i, 0) % paletteSeries;
  if (hasCube(style)) return cubeColours[n];
  int colour = basicColours[n];
  if (colour == 8 && !style.hasColour(8)) colour = -1;  // no bright colours
  return style.hasColour(colour) ? colour : -1;
}

std::string inSeriesColour(const std::string& text, int i, const OutputStyle& style) {
  const int colour = seriesTerminalColour(i, style);
  if (colour < 0) return text;
  return style.foreground[static_cast<std::size_t>(colour)] + text + style.defaultColour;
}

std::string scaleColour(double t) {
  if (!(t >= 0)) t = 0;  // NaN too
  t = std::min(t, 1.0);
  const double at = t * 8;
  const int i = std::min(static_cast<int>(at), 7);
  const double f = at - i;
  char text[8];
  int channel[3];
  for (int c = 0; c < 3; ++c) {
    channel[c] =
        static_cast<int>(std::lround(viridis[i][c] + (viridis[i + 1][c] - viridis[i][c]) * f));
  }
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel[0], channel[1], channel[2]);
  return text;
}

int terminalScaleColour(int level, int levels, const OutputStyle& style) {
  if (!hasCube(style) || !style.hasBackground(255)) return -1;
  levels = std::clamp(levels, 2, terminalScaleLevels);
  level = std::clamp(level, 0, levels - 1);
  const int at = static_cast<int>(
      std::lround(static_cast<double>(level) * (terminalScaleLevels - 1) / (levels - 1)));
  return cubeScale[at];
}

int terminalLevelColour(const OutputStyle& style) {
  if (hasCube(style)) return 250;  // #BCBCBC
  return style.hasColour(7) ? 7 : -1;
}
