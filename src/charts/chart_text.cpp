#include "charts/chart_text.h"

#include <cstdint>
#include <cstdio>

namespace {

std::string hexEscape(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
  return buffer;
}

// The length of the well-formed UTF-8 character at text[i] that is not a
// control, or 0.
std::size_t characterLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return (lead < 0x20 || lead == 0x7f) ? 0 : 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3f);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff) return 0;  // overlong or beyond Unicode
  if (code >= 0xd800 && code <= 0xdfff) return 0;         // a surrogate
  if (code >= 0x80 && code <= 0x9f) return 0;             // a C1 control
  if (code == 0xfffe || code == 0xffff) return 0;         // never text
  return length;
}

template <class Character>
std::string escaped(std::string_view text, Character character) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = characterLength(text, i);
    if (length == 0) {
      out += hexEscape(static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    character(out, text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

std::string terminalText(std::string_view text, bool utf8) {
  return escaped(text, [utf8](std::string& out, std::string_view c) {
    if (c.size() > 1 && !utf8) {
      out += '?';
    } else {
      out += c;
    }
  });
}

int textColumns(std::string_view text) {
  int columns = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++columns;
  }
  return columns;
}

std::string xmlText(std::string_view text) {
  return escaped(text, [](std::string& out, std::string_view c) {
    switch (c[0]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  });
}
