#include "console/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VisibleText, ControlsAndBrokenBytesBecomeEscapes) {
  const std::pair<std::string, const char*> cases[] = {
      {"plain text, 1.5%", "plain text, 1.5%"},
      {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {"épée 弓 🏹", "épée 弓 🏹"},
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},  // C1 control CSI, as UTF-8
      {"\x9b"
       "2J",
       "\\x9B2J"},                                   // C1 control CSI, as one byte
      {"caf\xe9", "caf\\xE9"},                       // Latin-1, not UTF-8
      {"\xc3", "\\xC3"},                             // cut short
      {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xc2\xa0", "\xc2\xa0"},                      // U+00A0 is printable
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(visibleText(text), expected);
  EXPECT_EQ(quotedText("a\x1b"), "'a\\x1B'");
}

// Where the locale is not UTF-8, every byte from 0x80 up is escaped as list
// and show escape it: two different letters never look the same.
TEST(TerminalText, OutsideUtf8EveryHighByteIsEscaped) {
  EXPECT_EQ(terminalText("\xc3\xa9t\xc3\xa9", false), "\\xC3\\xA9t\\xC3\\xA9");
  EXPECT_EQ(terminalText("\xc3\xa8", false), "\\xC3\\xA8");
  EXPECT_EQ(terminalText("a\\b\x1b", false), "a\\\\b\\x1B");
  EXPECT_EQ(terminalText("\xc3\xa9t\xc3\xa9", true), "\xc3\xa9t\xc3\xa9");
}

}  // namespace
