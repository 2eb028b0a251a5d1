// Reading the cells back as text in tests.
#pragma once

#include <string>

#include "console/screen.h"

// The characters of row r, all `width` of them.
inline std::string rowText(const Screen& screen, int r) {
  std::string text;
  for (int c = 1; c <= screen.width; ++c)
    text.push_back(static_cast<char>(screen.cell(r, c).character));
  return text;
}

// Row r without its trailing blanks.
inline std::string rowTrimmed(const Screen& screen, int r) {
  std::string text = rowText(screen, r);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// `text` padded with blanks to a full row.
inline std::string fullRow(std::string text, int width = 80) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// A screen as the program has it right after its first clearScreen.
inline Screen clearedScreen() {
  Screen screen;
  clearScreen(screen);
  return screen;
}
