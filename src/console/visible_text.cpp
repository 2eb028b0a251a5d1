#include "console/visible_text.h"

#include <cstddef>

namespace {

void appendEscape(std::string& out, unsigned char byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence starting at `pos`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
  }
  // U+0080..U+009F: C2 80..C2 9F, the C1 controls.
  if (lead == 0xC2 && byte(pos + 1) <= 0x9F) return 0;
  // The marks and overrides of bidirectional text (U+061C, U+200E, U+200F,
  // U+202A..U+202E, U+2066..U+2069) and the line and paragraph separators
  // (U+2028, U+2029) would reorder or break the rest of the message.
  if (lead == 0xD8 && byte(pos + 1) == 0x9C) return 0;
  if (lead == 0xE2 && byte(pos + 1) == 0x80) {
    const unsigned char last = byte(pos + 2);
    if (last == 0x8E || last == 0x8F || (last >= 0xA8 && last <= 0xAE)) return 0;
  }
  if (lead == 0xE2 && byte(pos + 1) == 0x81 && byte(pos + 2) >= 0xA6 && byte(pos + 2) <= 0xA9) {
    return 0;
  }
  return length;
}

// visibleText, with printable UTF-8 kept as it is or, where `keepUtf8` is
// false, escaped byte by byte like the rest.
std::string shown(std::string_view text, bool keepUtf8) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == '\\') {
      out += "\\\\";
      ++pos;
    } else if (byte < 0x20 || byte == 0x7F) {
      appendEscape(out, byte);
      ++pos;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++pos;
    } else if (const std::size_t length = keepUtf8 ? sequenceLength(text, pos) : 0; length > 0) {
      out.append(text.substr(pos, length));
      pos += length;
    } else {
      appendEscape(out, byte);
      ++pos;
    }
  }
  return out;
}

}  // namespace

std::string visibleText(std::string_view text) { return shown(text, true); }

std::string quotedText(std::string_view text) { return "'" + visibleText(text) + "'"; }

std::string terminalText(std::string_view text, bool utf8) { return shown(text, utf8); }
