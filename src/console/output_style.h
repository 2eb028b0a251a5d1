// How a command's printer may mark text on a terminal: with the sequences of
// the terminal's own terminfo entry (host/terminal_info.h reads them), and
// with nothing that the entry does not list. An empty style marks nothing:
// text that is not a terminal, a terminal without the capability, NO_COLOR.
#pragma once

#include <array>
#include <string>

struct OutputStyle {
  std::string boldOn;  // the entry's bold
  std::string plain;   // the entry's sgr0: every mark off again
  // The entry's setaf for colours 0 to 15 (8 to 15 the bright ones), empty
  // where the entry has not so many colours.
  std::array<std::string, 16> foreground;
  std::string defaultColour;  // the entry's op, else its sgr0

  bool hasBold() const { return !boldOn.empty() && !plain.empty(); }
  bool hasColour(int index) const {
    return index >= 0 && index < static_cast<int>(foreground.size()) &&
           !foreground[static_cast<std::size_t>(index)].empty() && !defaultColour.empty();
  }
};
