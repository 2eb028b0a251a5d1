// Bytes from outside the program (the environment, the keyboard) on their
// way to a terminal: each one shown as its PC glyph, never acting there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// `bytes` as a terminal must receive them to show each byte's glyph: UTF-8,
// or without UTF-8 printable ASCII as itself and '?' for every other byte.
// No byte of the result is a control.
std::string glyphText(std::string_view bytes, bool utf8);

// The character a terminal receives for one glyph (a code point of
// cp437Glyphs) under the same rule.
void appendGlyph(std::string& out, std::uint16_t glyph, bool utf8);
