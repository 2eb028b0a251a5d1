// How a command's printer may mark text on a terminal: with the sequences of
// the terminal's own terminfo entry (host/terminal_info.h reads them), and
// with nothing that the entry does not list. An empty style marks nothing:
// text that is not a terminal, a terminal without the capability, NO_COLOR.
#pragma once

#include <array>
#include <string>

// The colours a terminal's entry may number: 8 or 16 basic ones (8 to 15
// the bright), 256 on most of today's terminals (16 to 231 a 6 x 6 x 6
// cube, 232 to 255 greys).
inline constexpr int terminalColourLimit = 256;

struct OutputStyle {
  std::string boldOn;  // the entry's bold
  std::string plain;   // the entry's sgr0: every mark off again
  // The entry's setaf and setab for each colour it numbers, empty beyond
  // its number of colours.
  std::array<std::string, terminalColourLimit> foreground;
  std::array<std::string, terminalColourLimit> background;
  std::string defaultColour;  // the entry's op, else its sgr0: both colours back to the default

  bool hasBold() const { return !boldOn.empty() && !plain.empty(); }
  bool hasColour(int index) const {
    return index >= 0 && index < terminalColourLimit &&
           !foreground[static_cast<std::size_t>(index)].empty() && !defaultColour.empty();
  }
  bool hasBackground(int index) const {
    return index >= 0 && index < terminalColourLimit &&
           !background[static_cast<std::size_t>(index)].empty() && !defaultColour.empty();
  }
};
