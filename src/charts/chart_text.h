// Names from outside shown safely in a picture (on a terminal:
// console/text_columns.h), and how much room a text takes there.
#pragma once

#include <string>
#include <string_view>

// The text for XML character data and attribute values: & < > " ' escaped,
// after visibleText (XML cannot hold control characters at all).
std::string xmlText(std::string_view text);

// About how wide `text` (as visibleText shows it) is in a picture's
// sans-serif at `fontSize` pixels: never less than DejaVu Sans takes, the
// widest of the common sans-serif faces (other faces take less), each
// character outside ASCII taken as a capital M for each column it takes.
double textWidth(std::string_view text, double fontSize);

// xmlText of `text` cut (by whole characters, with the text kit's cut mark)
// so that textWidth is at most `width`.
std::string xmlTextWithin(std::string_view text, double width, double fontSize);
