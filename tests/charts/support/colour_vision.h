// Colours as people see them, for the palette's tests: relative luminance
// and contrast (WCAG 2), CIELAB lightness and distance (D65), and the three
// kinds of dichromacy as Machado, Oliveira and Fernandes (2009) simulate
// them at full severity.
#pragma once

#include <array>
#include <cmath>
#include <string>

using Rgb = std::array<double, 3>;  // 0..255 each

// Skips the leading "#" and reads three pairs of hex digits, so "#440154" gives {68, 1, 84}. A
// string too short for the third pair makes substr or stoi throw.
inline Rgb rgbOf(const std::string& hex) {
  return {static_cast<double>(std::stoi(hex.substr(1, 2), nullptr, 16)),
          static_cast<double>(std::stoi(hex.substr(3, 2), nullptr, 16)),
          static_cast<double>(std::stoi(hex.substr(5, 2), nullptr, 16))};
}

// xterm's 256 colours from 16 up: the 6 x 6 x 6 cube, then 24 greys.
inline Rgb xtermColour(int index) {
  static constexpr int levels[] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const double v = 8 + 10 * (index - 232);
    return {v, v, v};
  }
  // The index must be 16 to 255, or the lookups leave the table. Red changes slowest: 166 gives i
  // = 150, so levels 4, 1 and 0, which is {215, 95, 0}.
  const int i = index - 16;
  return {static_cast<double>(levels[i / 36]), static_cast<double>(levels[i / 6 % 6]),
          static_cast<double>(levels[i % 6])};
}

// Undoes the sRGB curve, taking 0..255 to light intensity in 0..1, since the weights and matrices
// below hold only for linear light.
inline double linear(double channel) {
  const double c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(const Rgb& c) {
  return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

// The lighter colour goes on top, so the order of arguments does not matter; white and black give
// 1.05 / 0.05 = 21.
inline double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

// The order matters: labOf takes the value less one as its index into the matrices.
enum class Vision { normal, protan, deutan, tritan };

using Lab = std::array<double, 3>;

inline Lab labOf(const Rgb& c, Vision vision = Vision::normal) {
  static constexpr double machado[3][3][3] = {
      {{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}},
      {{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}},
      {{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}},
  };
  double rgb[3] = {linear(c[0]), linear(c[1]), linear(c[2])};
  if (vision != Vision::normal) {
    const auto& m = machado[static_cast<int>(vision) - 1];
    double seen[3];
    for (int i = 0; i < 3; ++i) {
      // Negative weights and row entries above 1 can leave the range: full green seen as protan
      // gives 1.052583 for red, held to 1.
      seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    // Copied back only now, as every row needs the unchanged input.
    for (int i = 0; i < 3; ++i) rgb[i] = seen[i];
  }
  // Dividing by the white point's X and Z (its Y is 1) brings white to about 1 in all three, so
  // greys get a and b near 0.
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  // The straight piece near 0 makes f(0) = 16 / 116, so that black's lightness comes out as 0.
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double distance(const Lab& a, const Lab& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}
