// Marks as terminals' terminfo entries give them, for printers' tests.
#pragma once

#include <string>

#include "console/output_style.h"

// An entry like xterm-256color's: bold, sgr0, 256 colours for text and
// background, op.
inline OutputStyle xtermStyle() {
  OutputStyle style;
  style.boldOn = "\x1b[1m";
  style.plain = "\x1b(B\x1b[m";
  for (int n = 0; n < terminalColourLimit; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (n < 16) {
      style.foreground[i] = "\x1b[" + std::to_string(n < 8 ? 30 + n : 90 + n - 8) + "m";
      style.background[i] = "\x1b[" + std::to_string(n < 8 ? 40 + n : 100 + n - 8) + "m";
    } else {
      style.foreground[i] = "\x1b[38;5;" + std::to_string(n) + "m";
      style.background[i] = "\x1b[48;5;" + std::to_string(n) + "m";
    }
  }
  style.defaultColour = "\x1b[39;49m";
  return style;
}

// vt100's entry: bold and sgr0 (its padding taken out), no colours.
inline OutputStyle vt100Style() {
  OutputStyle style;
  style.boldOn = "\x1b[1m";
  style.plain = "\x1b[m\x0f";
  style.defaultColour = style.plain;
  return style;
}
