/*
 * Looks each byte up in the glyph table and encodes the result through appendGlyph.
 */
#include "host/glyph_text.h"

#include "host/cp437_table.h"

void appendGlyph(std::string& out, std::uint16_t glyph, bool utf8) {
  if (utf8)
    appendUtf8(out, glyph);
  else
    out.push_back(glyph >= 0x20 && glyph <= 0x7E ? static_cast<char>(glyph) : '?');
}

std::string glyphText(std::string_view bytes, bool utf8) {
  std::string out;
  out.reserve(bytes.size());
  // Unsigned, since a negative char would index outside the table.
  for (unsigned char b : bytes) appendGlyph(out, cp437Glyphs[b], utf8);
  return out;
}
