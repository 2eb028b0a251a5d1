// The PC character set: the glyph each screen byte shows, as a Unicode code
// point, and the way back from a code point to the byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// cp437Glyphs[b] is the code point of byte b's glyph. Byte 0 shows as a
// blank (U+0020), like byte 32; bytes 1..31 and 127 are pictures, not
// controls.
extern const std::array<std::uint16_t, 256> cp437Glyphs;

// The byte whose glyph is `codePoint`; U+0020 gives 32. nullopt when no byte
// shows that glyph.
std::optional<std::uint8_t> cp437ByteFor(std::uint32_t codePoint);

// Appends the UTF-8 form of `codePoint` (at most U+FFFF) to `out`.
template <typename String>
void appendUtf8(String& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}
