#include "charts/chart_text.h"

#include "console/visible_text.h"

std::string terminalText(std::string_view text, bool utf8) {
  const std::string visible = visibleText(text);
  if (utf8) return visible;
  std::string out;
  for (char c : visible) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if ((byte & 0xc0) != 0x80) {
      out += '?';  // one for each character, none for its continuation bytes
    }
  }
  return out;
}

int textColumns(std::string_view text) {
  int columns = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++columns;
  }
  return columns;
}

std::string xmlText(std::string_view text) {
  std::string out;
  for (char c : visibleText(text)) {
    switch (c) {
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
  }
  return out;
}
