/*
 * Prepares text for a picture by estimating its width from a table of character widths, cutting it
 * to fit and escaping it for XML. Each public function passes its text through visibleText first,
 * so that measuring and drawing agree on the characters. Escaping comes last: an "&amp;" is then
 * measured as the one character it shows, and a cut cannot split it.
 */
#include "charts/chart_text.h"

#include <algorithm>

#include "console/display_width.h"
#include "console/text_columns.h"
#include "console/visible_text.h"

namespace {

// DejaVu Sans' advance widths of the printable ASCII characters from ' ' to
// '~', in hundredths of the font size, rounded up.
constexpr unsigned char asciiWidths[95] = {
    32, 41, 46, 84, 64, 96, 78, 28, 40,  40, 50, 84, 32, 37, 32, 34, 64, 64, 64, 64, 64, 64, 64, 64,
    64, 64, 34, 34, 84, 84, 84, 54, 100, 69, 69, 70, 78, 64, 58, 78, 76, 30, 30, 66, 56, 87, 75, 79,
    61, 79, 70, 64, 62, 74, 69, 99, 69,  62, 69, 40, 34, 40, 84, 50, 50, 62, 64, 55, 64, 62, 36, 64,
    64, 28, 28, 58, 28, 98, 64, 62, 64,  64, 42, 53, 40, 64, 60, 82, 60, 60, 53, 64, 34, 64, 84,
};
constexpr int capitalM = 87;

std::string xmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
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

// The width of text that visibleText has already made safe.
double shownWidth(std::string_view shown, double fontSize) {
  int hundredths = 0;
  std::size_t i = 0;
  while (i < shown.size()) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (c < 0x80) {
      // Widths add up in whole hundredths and are scaled once at the end: "Mi" at size 12 is 87 +
      // 28 = 115 hundredths, or 13.8 pixels.
      hundredths += c >= 0x20 && c < 0x7f ? asciiWidths[c - 0x20] : capitalM;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < shown.size() && (static_cast<unsigned char>(shown[end]) & 0xc0) == 0x80) ++end;
    // The whole UTF-8 sequence is measured at once, since its single bytes have no width of their
    // own. A character two columns wide counts as 174 hundredths, and one of no width still counts
    // as one column.
    hundredths += capitalM * std::max(displayWidth(shown.substr(i, end - i)), 1);
    i = end;
  }
  return hundredths * fontSize / 100;
}

}  // namespace

std::string xmlText(std::string_view text) { return xmlEscaped(visibleText(text)); }

double textWidth(std::string_view text, double fontSize) {
  return shownWidth(visibleText(text), fontSize);
}

std::string xmlTextWithin(std::string_view text, double width, double fontSize) {
  const std::string shown = visibleText(text);
  if (shownWidth(shown, fontSize) <= width) return xmlEscaped(shown);
  // Columns are only a way to shorten the text; the fit is judged in pixels, as narrow and wide
  // letters take one column alike. Trying the longest cut first keeps as much of the name as fits.
  for (int columns = displayWidth(shown) - 1; columns > 1; --columns) {
    const std::string cut = cutToWidth(shown, columns);
    if (shownWidth(cut, fontSize) <= width) return xmlEscaped(cut);
  }
  return xmlEscaped(cutToWidth(shown, 1));
}
