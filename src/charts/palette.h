// The one palette of every chart and map, in pictures and on terminals: the
// series' colours, dashes and marks, the colours of a map's value scale, and
// the few neutral inks. A chart or map takes its colours from here and
// nowhere else, so that a set-up has one colour wherever it is drawn.
#pragma once

#include <string>

#include "console/output_style.h"

// At most this many series are told apart by colour, mark and dash.
inline constexpr int paletteSeries = 8;

// The look of series number i (0-based) in a picture: the Okabe-Ito colours,
// which stay apart for the common kinds of colour blindness, each with its
// own dash pattern and point mark so that a grey print still tells them
// apart.
struct SeriesLook {
  const char* colour;  // "#0072B2"
  const char* dash;    // stroke-dasharray, "" for a solid line
  const char* mark;    // "circle", "square", "triangle", "diamond", ...
};
SeriesLook seriesLook(int i);

// The terminal colour (an index for OutputStyle) of series number i, or -1
// for the terminal's own text colour. Where the entry has 256 colours, the
// picture's colour of the series as near as the 256 come while keeping a
// contrast of at least 3:1 against both a white and a black background (a
// darker orange, sky blue and reddish purple; grey for black; olive for
// yellow). With 8 or 16, the basic colours in an order whose first three stay
// apart for the common kinds of colour blindness and that leaves out the
// ones that vanish on one background (yellow, white, black): blue, red,
// magenta, cyan, green, then grey where there are bright colours. Without
// colours, -1.
int seriesTerminalColour(int i, const OutputStyle& style);

// Text on a terminal in series i's colour, then the terminal's own colours
// again; as it is where the style has no colour for it.
std::string inSeriesColour(const std::string& text, int i, const OutputStyle& style);

// The value scale of a map, from its lowest value (t = 0) to its highest
// (t = 1): viridis, whose lightness rises evenly from dark purple to yellow,
// so that a grey print and every common kind of colour blindness keep the
// order. "#RRGGBB".
std::string scaleColour(double t);

// The same scale in a terminal's 256 colours: `levels` (2 to
// terminalScaleLevels) colours from dark to light, level 0 the darkest;
// -1 where the style has not 256 colours (a map then shows its levels by
// glyphs).
inline constexpr int terminalScaleLevels = 6;
int terminalScaleColour(int level, int levels, const OutputStyle& style);

// Neutral inks of the pictures.
namespace ink {
inline constexpr const char* text = "#222222";
inline constexpr const char* quiet = "#555555";  // subtitles, notes
inline constexpr const char* grid = "#d9d9d9";
inline constexpr const char* frame = "#333333";
inline constexpr const char* paper = "#ffffff";
// A map's cell where no set-up is ahead, and one without a figure.
inline constexpr const char* level = "#bdbdbd";
inline constexpr const char* missing = "#f0f0f0";
}  // namespace ink

// The terminal's colour for a map's cell where no set-up is ahead: a light
// grey where the entry has 256 colours or 16, white where 8; -1 without.
int terminalLevelColour(const OutputStyle& style);
