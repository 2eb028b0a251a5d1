// How many columns of a terminal a text takes: by the width of each
// character, as terminals give it (East Asian wide characters and most
// emoji two, combining marks and other characters that join the one before
// none, everything else one).
#pragma once

#include <cstdint>
#include <string_view>

// Columns of the character U+`code`: 0, 1 or 2. Controls count as one (a
// text shown through visibleText holds none).
int characterWidth(std::uint32_t code);

// The length of the well-formed UTF-8 character that starts `text` and its
// code point; a byte that starts none (a stray or cut-short sequence, an
// overlong form, a surrogate) is taken alone, with its value as the code.
struct Utf8Character {
  std::size_t length = 1;
  std::uint32_t code = 0;
};
Utf8Character firstCharacter(std::string_view text);

// The columns of a UTF-8 text; a byte that is not part of a character
// counts as one.
int displayWidth(std::string_view text);
