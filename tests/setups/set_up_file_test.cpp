/*
 * Checks the TOML text of a set-up in both directions: setUpFileText writes it and parseSetUpFile
 * reads it back. Files written by hand must mean what the same answers would, so strings such as
 * "&H1F" and TOML's own number forms are both read. Faults have to name path, line and column,
 * which the tests compare as the start of the error. Bytes outside ASCII are tried where a value,
 * a key or a blank is expected and inside comments and strings.
 */
#include "setups/set_up_file.h"

#include <gtest/gtest.h>

#include <string>

#include "setups/set_up_text.h"

namespace {

// Gives the parse error, or the set-up in its inline form, which shows the mode and every field,
// so a field wrongly filled or left out changes the string.
std::string parsed(std::string_view text) {
  const SetUpFileParse parse = parseSetUpFile(text, "dir/x.toml");
  if (!parse.setUp) return parse.error;
  return inlineText(*parse.setUp);
}

TEST(SetUpFile, TextHasEveryFieldOfTheModeWithIntegersWhereWhole) {
  ::SetUp setUp;
  // req-str and blow are not set below, yet the text must have them as 0: the file lists all
  // fields of the mode.
  setUp.mode = Mode::weapon;
  setUp[SetUpField::str] = 60;
  setUp[SetUpField::min] = 12.5f;
  // Must come out as 0.1, the short form that reads back to the same single, and not as the longer
  // digits of its exact value.
  setUp[SetUpField::max] = 0.1f;
  // Whole, but too large for a 64-bit TOML integer, so it is written in float form as 1e+20.
  setUp[SetUpField::ac] = 1e20f;
  setUp[SetUpField::pierce] = -3;
  EXPECT_EQ(setUpFileText(setUp),
            "# damage-estimator set-up\n"
            "mode = \"weapon\"\n"
            "str = 60\n"
            "min = 12.5\n"
            "max = 0.1\n"
            "req-str = 0\n"
            "ac = 1e+20\n"
            "blow = 0\n"
            "pierce = -3\n");
}

TEST(SetUpFile, WrittenTextReadsBack) {
  ::SetUp bow;
  bow.mode = Mode::bow;
  // One value for each of the bow's nine fields, in the order of fieldsOf. A field added to the
  // bow needs a value here too, or the loop below reads past the end.
  const Single values[] = {40, 70, 1e-45f, 3.4028235e38f, 50, 60, 0.3f, 16777216, -1e15f};
  int i = 0;
  for (const SetUpField field : fieldsOf(Mode::bow)) bow[field] = values[i++];
  const SetUpFileParse parse = parseSetUpFile(setUpFileText(bow), "b.toml");
  ASSERT_TRUE(parse.setUp) << parse.error;
  EXPECT_EQ(*parse.setUp, bow);
}

TEST(SetUpFile, HandWrittenFilesMeanWhatTheirAnswersMean) {
  // A field left out is 0. The value 16777217 is 2^24 + 1, which a single cannot hold, so it
  // becomes 16777216. The "5%" string gives 5, and 0x10 is TOML's hex for 16.
  const std::pair<const char*, const char*> cases[] = {
      {"mode = 'weapon'", "weapon:str=0,min=0,max=0,req-str=0,ac=0,blow=0,pierce=0"},
      {"# mine\nmode = \"bow\" # a bow\nagi = 70\n\n# strength\nstr = 40.0\n",
       "bow:str=40,agi=70,min=0,max=0,req-str=0,req-agi=0,ac=0,blow=0,pierce=0"},
      {"mode = \"weapon\"\nmin = \"&H1F\"\nmax = \"5%\"\nac = 0.1\nblow = 1_000\npierce = 0x10\n",
       "weapon:str=0,min=31,max=5,req-str=0,ac=0.1,blow=1000,pierce=16"},
      {"mode = \"weapon\"\nstr = 16777217\n",
       "weapon:str=16777216,min=0,max=0,req-str=0,ac=0,blow=0,pierce=0"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parsed(text), expected) << text;
}

TEST(SetUpFile, ErrorsNameThePathLineAndColumn) {
  // A fault in a value is placed at the value and a wrong key at the key: "  agi = 5" gives column
  // 3 after two blanks. 1e39 is above the largest single, about 3.4e38, so it overflows; the
  // string is quoted as written, the bare number as printed back, 1e+39. A file without a mode has
  // no place to name.
  const std::pair<const char*, const char*> cases[] = {
      {"mode = \"weapon\"\nmin = = 3\n", "dir/x.toml:2:7: "},
      {"mode = \"weapon\"\nstr = 1\nstr = 2\n", "dir/x.toml:3:7: "},
      {"mode = \"weapon\"\nsrt = 5\n", "dir/x.toml:2:1: unknown key 'srt'"},
      {"mode = \"weapon\"\n  agi = 5\n", "dir/x.toml:2:3: a weapon set-up has no agi field"},
      {"mode = \"weapon\"\nmin = \"x\"\n", "dir/x.toml:2:7: min: 'x' is not a number"},
      {"mode = \"weapon\"\nmin = \"1e39\"\n", "dir/x.toml:2:7: min: '1e39' is refused (Overflow)"},
      {"mode = \"weapon\"\nmin = 1e39\n", "dir/x.toml:2:7: min: '1e+39' is refused (Overflow)"},
      {"mode = \"weapon\"\nmin = inf\n", "dir/x.toml:2:7: min is not a number"},
      {"mode = \"weapon\"\nmin = true\n", "dir/x.toml:2:7: min is not a number"},
      {"mode = \"weapon\"\n[min]\n", "dir/x.toml:2:1: min is not a number"},
      {"mode = \"sword\"\n", "dir/x.toml:1:8: mode must be \"weapon\" or \"bow\""},
      {"str = 5\n", "dir/x.toml: no mode (mode = \"weapon\" or mode = \"bow\")"},
      {"mode = \"weapon\"\n\"a\\u001b\" = 1\n", "dir/x.toml:2:1: unknown key 'a\\x1B'"},
  };
  for (const auto& [text, start] : cases) {
    const std::string error = parsed(text);
    // Cuts the error to the length of the expected start, so entries that end after the place
    // leave the parser's wording open.
    EXPECT_EQ(error.substr(0, std::string_view(start).size()), start) << text << "\n" << error;
  }
}

// Characters the parser would trip over where it looks for a blank (after a
// value, before a key): refused at their place as any stray character is,
// and kept as they are in a comment.
TEST(SetUpFile, CharactersTheParserTripsOverAreRefusedAtTheirPlace) {
  // Columns point at the character itself: in "min = 12" the digits are at 7 and 8, so the é after
  // them is at 9.
  const std::pair<const char*, const char*> cases[] = {
      {"mode = \"weapon\"\nmin = 12\xC3\xA9\n", "dir/x.toml:2:9: "},              // é
      {"mode = \"weapon\"\nmin = 1\nmax = 2\xC4\x93\x01\n", "dir/x.toml:3:8: "},  // ē
      {"mode = \"weapon\"\n\xE3\x80\x81 = 1\n", "dir/x.toml:2:1: "},              // U+3001
      {"mode = \"weapon\" \xEF\xB9\x90\n", "dir/x.toml:1:17: "},                  // U+FE50
  };
  for (const auto& [text, start] : cases) {
    SCOPED_TRACE(text);
    const std::string error = parsed(text);
    EXPECT_EQ(error.substr(0, std::string_view(start).size()), start) << error;
    // The text under test spans several lines, but its error has to be a single one.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // The literal is split before the 'e' because a hex escape takes in all hex digits that follow:
  // \xA9e would be one number too large for a char.
  EXPECT_EQ(parsed("# \xC3\xA9p\xC3\xA9"
                   "e \xE2\xB1\x9E\nmode = \"weapon\" # \xC3\xA9\nmin = 1\n"),
            "weapon:str=0,min=1,max=0,req-str=0,ac=0,blow=0,pierce=0");
  // Inside a string the same bytes are plain content, so the parse gets as far as the mode check.
  // The split keeps the 'a' out of the escape.
  EXPECT_EQ(parsed("mode = \"w\xC3\xA9"
                   "apon\"\n"),
            "dir/x.toml:1:8: mode must be \"weapon\" or \"bow\"");
}

}  // namespace
