/*
 * Pins down the text side of set-ups: which names are accepted, how a name is quoted for a shell,
 * how an inline argument such as weapon:min=1 is read, and how a value is printed. Tables pair
 * chosen inputs with their exact texts, error messages included. Random bit patterns then make the
 * round trip through valueText and numberRule, or through inlineText and parseInlineSetUp, and
 * must come back unchanged. The generators have fixed seeds, so a failing pattern turns up again
 * on the next run.
 */
#include "setups/set_up_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "console/answer_rules.h"

namespace {

// Bits tell 0 from -0, which == on floats takes as equal, and show how far apart two values are:
// 15AE43FD and 15AE43FE are neighbours.
std::uint32_t bitsOf(Single value) { return std::bit_cast<std::uint32_t>(value); }

// The error, or "ok: " and the set-up printed back.
std::string parsed(std::string_view argument) {
  // The error counts only when no set-up comes back. The expected errors start with "set-up", so
  // the "ok: " in front of a success keeps the two outcomes apart in a single string comparison.
  std::string error;
  const std::optional<InlineSetUp> setUp = parseInlineSetUp(argument, error);
  if (!setUp) return error;
  // An empty label drops its '=' too, or an unlabelled set-up would print as "=weapon:...", which
  // the parser refuses.
  return "ok: " + (setUp->label.empty() ? "" : setUp->label + "=") + inlineText(setUp->setUp);
}

TEST(SetUpNames, ShellWords) {
  struct Case {
    const char* name;
    const char* word;
  };
  // The words are C++ literals, so two backslashes stand for one. The name made of two quotes
  // becomes an empty quoted piece, \', an empty piece, \' and a last empty piece.
  const Case cases[] = {
      {"sword", "sword"},  // nothing for a shell to read
      {"a_b-c.d+e@f%g", "a_b-c.d+e@f%g"},
      {"a b", "'a b'"},        // a blank splits
      {"it's", "'it'\\''s'"},  // a quote ends the quotes, so it goes outside them
      {"''", "''\\'''\\'''"},
      {"$(id)", "'$(id)'"},  // substitutions and expansions
      {"~x", "'~x'"},
      {"épée", "'épée'"},  // other bytes quoted too: no shell can take them amiss
  };
  for (const Case& c : cases) EXPECT_EQ(shellWord(c.name), c.word) << c.name;
}

TEST(SetUpNames, GoodAndRefusedNames) {
  struct Case {
    // A std::string rather than a pointer, because one name holds a NUL and is built with its
    // length of 3; as a C string it would end after the "a" and pass as good.
    std::string name;
    const char* problem;  // nullptr: a good name
  };
  // The length limit counts bytes, not characters: 64 pass and 65 fail. A refused sequence is
  // reported by its first byte, so U+009B, written C2 9B, shows as \xC2, and so does the surrogate
  // ED A0 80 as \xED. Where two rules fit, the table fixes which one speaks: a lone blank "is only
  // white space", though it also starts and ends with it.
  const Case cases[] = {
      {"sword", nullptr},
      {"Long Bow +2", nullptr},
      {"épée", nullptr},
      {"弓", nullptr},
      {"a.b", nullptr},
      {"x-", nullptr},
      // Letters are read as the characters they are: the bits of "I" are
      // those of a tab, of "`" those of a space, under a lead byte's mask.
      {"Imp`", nullptr},
      {std::string(64, 'a'), nullptr},
      {"", "is empty"},
      {std::string(65, 'a'), "is longer than 64 bytes"},
      {".hidden", "starts with '.'"},
      {"-x", "starts with '-'"},
      {"a..b", "holds '..'"},
      {"a/b", "holds '/'"},
      {"a\\b", "holds '\\\\'"},
      {"a:b", "holds ':'"},
      {"a=b", "holds '='"},
      {"a,b", "holds ','"},
      {"a\tb", "holds a control or a byte that is not UTF-8 (\\x09)"},
      {"a\x1b[31m", "holds a control or a byte that is not UTF-8 (\\x1B)"},
      {"a\x7f", "holds a control or a byte that is not UTF-8 (\\x7F)"},
      {"a\xc2\x9b", "holds a control or a byte that is not UTF-8 (\\xC2)"},
      {"caf\xe9", "holds a control or a byte that is not UTF-8 (\\xE9)"},
      {"\xed\xa0\x80", "holds a control or a byte that is not UTF-8 (\\xED)"},
      {std::string("a\0b", 3), "holds a control or a byte that is not UTF-8 (\\x00)"},
      {"evil\xe2\x80\xaelmth", "holds a control or a byte that is not UTF-8 (\\xE2)"},
      // Characters that show as nothing: "a<ZWSP>b" would list as "ab".
      {"a\u00a0b", nullptr},    // a no-break space still shows as a space
      {"\U0010FFFD", nullptr},  // private use: shown as a box
      {"a\u00adb", "holds a character that shows as nothing (U+00AD)"},
      {"a\u200bb", "holds a character that shows as nothing (U+200B)"},
      {"a\u200db", "holds a character that shows as nothing (U+200D)"},
      {"a\u2060b", "holds a character that shows as nothing (U+2060)"},
      {"\ufeffsword", "holds a character that shows as nothing (U+FEFF)"},
      {"a\ufe0fb", "holds a character that shows as nothing (U+FE0F)"},
      {"a\u3164", "holds a character that shows as nothing (U+3164)"},
      {"a\U000E0041", "holds a character that shows as nothing (U+E0041)"},
      {"a\uFDD0", "holds a character that shows as nothing (U+FDD0)"},
      {"a\xef\xbf\xbe", "holds a character that shows as nothing (U+FFFE)"},
      {"a\U0010FFFF", "holds a character that shows as nothing (U+10FFFF)"},
      // White space at an end, or nothing else: "sword " lists as "sword".
      {" ", "is only white space"},
      {"   ", "is only white space"},
      {"\u00a0\u3000", "is only white space"},
      {" sword", "starts with white space (U+0020)"},
      {"sword ", "ends with white space (U+0020)"},
      {"sword\u00a0", "ends with white space (U+00A0)"},
      {"\u3000sword", "starts with white space (U+3000)"},
      {"sword\u2003", "ends with white space (U+2003)"},
      {"sword\u202f", "ends with white space (U+202F)"},
      // One spelling of each character: NFD's "e" and U+0301 looks like NFC's "é".
      {"e\u0301pe\u0301e", "is not in Unicode's composed form (NFC)"},
      {"\u212b", "is not in Unicode's composed form (NFC)"},         // ANGSTROM SIGN, a singleton
      {"a\u0328\u0301", "is not in Unicode's composed form (NFC)"},  // composes to U+0105 U+0301
      {"\u00e9", nullptr},
      {"q\u0301", nullptr},  // no precomposed form: NFC keeps the mark
      {"\u1100\u1161", "is not in Unicode's composed form (NFC)"},  // Hangul jamo of U+AC00
      {"\uac00", nullptr},
      {"\u0915\u094d\u0937", nullptr},  // a Devanagari conjunct, marks and all
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = nameProblem(c.name);
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem) << c.name << ": " << problem.value_or("");
    } else {
      EXPECT_EQ(problem.value_or("(good)"), c.problem) << c.name;
    }
  }
}

TEST(InlineSetUp, InlineArgumentsHoldAColon) {
  // The colon decides, not the mode word: "weapon:" is inline even without fields, while "weapon"
  // is not.
  EXPECT_TRUE(isInlineSetUp("weapon:"));
  EXPECT_TRUE(isInlineSetUp("sword=weapon:min=1"));
  EXPECT_FALSE(isInlineSetUp("sword"));
  EXPECT_FALSE(isInlineSetUp("weapon"));
}

TEST(InlineSetUp, ReadsEveryFormOfValueAsAnAnswer) {
  // Missing fields count as 0, and the output follows the mode's own field order, so max=25,min=10
  // prints min first. &H1F is 1 x 16 + 15 = 31, and &HFFFF is read as a signed 16-bit number,
  // giving -1. Blanks inside a number are skipped, so "1 000" is 1000; an empty value or a bare
  // "e" is 0. 1e-50 lies below the smallest Single, about 1.4e-45, and becomes 0 without an error,
  // unlike 1e39, which overflows.
  const std::pair<const char*, const char*> cases[] = {
      {"weapon:", "ok: weapon:str=0,min=0,max=0,req-str=0,ac=0,blow=0,pierce=0"},
      {"weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20",
       "ok: weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20"},
      {"sword=weapon:max=25,min=10",
       "ok: sword=weapon:str=0,min=10,max=25,req-str=0,ac=0,blow=0,pierce=0"},
      {"bow:agi=70,req-agi=60",
       "ok: bow:str=0,agi=70,min=0,max=0,req-str=0,req-agi=60,ac=0,blow=0,pierce=0"},
      {"weapon:min=12.5,max=1e3,ac=&H1F,blow=5%,pierce=&HFFFF",
       "ok: weapon:str=0,min=12.5,max=1000,req-str=0,ac=31,blow=5,pierce=-1"},
      {"weapon:min=1 000,max= -2.5 ,ac=+.5",
       "ok: weapon:str=0,min=1000,max=-2.5,req-str=0,ac=0.5,blow=0,pierce=0"},
      {"weapon:min=,max=e", "ok: weapon:str=0,min=0,max=0,req-str=0,ac=0,blow=0,pierce=0"},
      {"weapon:min=0.1", "ok: weapon:str=0,min=0.1,max=0,req-str=0,ac=0,blow=0,pierce=0"},
      {"weapon:min=1e-50,max=3.4028235E38",
       "ok: weapon:str=0,min=0,max=3.4028235e+38,req-str=0,ac=0,blow=0,pierce=0"},
  };
  for (const auto& [argument, expected] : cases) EXPECT_EQ(parsed(argument), expected);
}

TEST(InlineSetUp, EveryErrorNamesTheArgumentTheFieldAndTheValue) {
  // The comma splits fields before values are read: min=10,5 gives min=10 and a lone "5", and the
  // message joins them again as 10.5. Only the first colon ends the mode, so in min=1:2 the second
  // belongs to the value. A field that only a bow has gets another message than an unknown one.
  // Control bytes are shown as \x1B and the like, so the printed error carries none of them to the
  // terminal.
  const std::pair<const char*, const char*> cases[] = {
      {"sword=weapon:min=x", "set-up 'sword=weapon:min=x': min: 'x' is not a number"},
      {"weapon:min=12abc", "set-up 'weapon:min=12abc': min: '12abc' is not a number"},
      {"weapon:min=1e39", "set-up 'weapon:min=1e39': min: '1e39' is too large (Overflow)"},
      {"weapon:min=5.5%",
       "set-up 'weapon:min=5.5%': min: '5.5%' does not fit its type suffix (Type mismatch)"},
      {"weapon:srt=5",
       "set-up 'weapon:srt=5': srt: unknown field (did you mean str? a weapon has str, min, max, "
       "req-str, ac, blow, pierce)"},
      {"weapon:zzz=5",
       "set-up 'weapon:zzz=5': zzz: unknown field (a weapon has str, min, max, req-str, ac, "
       "blow, pierce)"},
      {"weapon:min=10,5",
       "set-up 'weapon:min=10,5': '5' has no value (a decimal is written with a point: "
       "min=10.5; a comma starts the next field)"},
      {"weapon:str = 60",
       "set-up 'weapon:str = 60': 'str ' holds blanks (write str=60, without "
       "blanks)"},
      {"weapon:agi=5",
       "set-up 'weapon:agi=5': agi: a weapon has no such field (only str, min, max, req-str, "
       "ac, blow, pierce)"},
      {"weapon:min=1,min=2", "set-up 'weapon:min=1,min=2': min: given twice ('1' and '2')"},
      {"sowrd:min=1", "set-up 'sowrd:min=1': unknown mode 'sowrd' (weapon or bow)"},
      {"Weapon:", "set-up 'Weapon:': unknown mode 'Weapon' (did you mean weapon?)"},
      {":min=1", "set-up ':min=1': unknown mode '' (weapon or bow)"},
      {"weapon:=5", "set-up 'weapon:=5': a value with no field before its '=' (write FIELD=VALUE)"},
      {"weapon:min=1,=",
       "set-up 'weapon:min=1,=': a value with no field before its '=' (write "
       "FIELD=VALUE)"},
      {"weapon:min", "set-up 'weapon:min': 'min' has no value (write FIELD=VALUE)"},
      {"weapon:min=1,,max=2", "set-up 'weapon:min=1,,max=2': an empty field between commas"},
      {"weapon:min=1,", "set-up 'weapon:min=1,': a comma at the end"},
      {".x=weapon:", "set-up '.x=weapon:': the label '.x' starts with '.'"},
      {"=weapon:", "set-up '=weapon:': the label '' is empty"},
      {"weapon:min=1:2", "set-up 'weapon:min=1:2': min: '1:2' is not a number"},
      {"a\x1b]0;x\x07=weapon:",
       "set-up 'a\\x1B]0;x\\x07=weapon:': the label 'a\\x1B]0;x\\x07' holds a control or a "
       "byte that is not UTF-8 (\\x1B)"},
      {"weapon:min=\x1b[2J", "set-up 'weapon:min=\\x1B[2J': min: '\\x1B[2J' is not a number"},
  };
  for (const auto& [argument, expected] : cases) EXPECT_EQ(parsed(argument), expected);
}

TEST(ValueText, ShortestTextsOfEverydayValues) {
  // Both zeros print as "0", so the sign of -0 is lost in print; the round trips below skip zeros
  // or make them positive. The listed values take the shorter of the plain and the exponent form:
  // 16777216 has 8 characters against 13 for 1.6777216e+07, but 1e+10 has 5 against 11.
  const std::pair<Single, const char*> cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {60.0f, "60"},
      {12.5f, "12.5"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {0.6f, "0.6"},
      {1e10f, "1e+10"},
      {16777216.0f, "16777216"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(valueText(value), text) << value;
}

// The one value (with its negative) whose shortest text, read through a
// double as the number rule reads it, lands on the next Single: 7.038531e-26
// reads back as 15AE43FE (`make exhaustive` checks every Single).
TEST(ValueText, TakesMoreDigitsWhereTheShortestTextDoesNotSurviveTheDouble) {
  // Reading rounds twice, first to a double and then to a Single. The decimal lies so close to the
  // midpoint of two Singles that the double lands on it, and the tie then goes to the even
  // pattern, 15AE43FE, instead of 15AE43FD. One more digit moves the double off the midpoint.
  const Single value = std::bit_cast<Single>(0x15AE43FDu);
  // Proves the premise first: if the short text read back correctly, the longer one expected below
  // would have no reason.
  ASSERT_EQ(bitsOf(numberRule("7.038531e-26").value()), 0x15AE43FEu);
  EXPECT_EQ(valueText(value), "7.0385307e-26");
  EXPECT_EQ(valueText(-value), "-7.0385307e-26");
  EXPECT_EQ(bitsOf(numberRule(valueText(value)).value()), 0x15AE43FDu);
}

// Random bit patterns cover every binade evenly, subnormals included; the
// whole range is checked by `make exhaustive`.
TEST(ValueText, ReadsBackThroughTheNumberRuleToTheSameBits) {
  std::mt19937 random(20240315);
  int subnormals = 0;
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    // The mask clears the eight exponent bits and keeps the sign and the fraction: C0490FDB
    // becomes 80490FDB. A fraction of zero leaves a zero, which the next check skips.
    if (i % 4 == 0) bits &= 0x807FFFFFu;  // a quarter subnormal
    const Single value = std::bit_cast<Single>(bits);
    // Infinities and NaNs are not answers the number rule could give back, and -0 would return as
    // 0 with other bits.
    if (!std::isfinite(value) || value == 0) continue;
    if (std::fpclassify(value) == FP_SUBNORMAL) ++subnormals;
    const std::string text = valueText(value);
    const AnswerOutcome<Single> back = numberRule(text);
    // ASSERT ends the test at the first bad pattern; EXPECT could print a message for each of the
    // 200000.
    ASSERT_TRUE(back.accepted()) << text;
    ASSERT_EQ(bitsOf(back.value()), bits) << text;
  }
  // One pattern in four is masked, about 50000 in all. The bound catches a change to the loop that
  // would quietly stop covering subnormals.
  EXPECT_GT(subnormals, 40000);
  // Random patterns are unlikely to hit these: the smallest normal and subnormal values, both
  // extremes, and the neighbours of 1, where the spacing of Singles changes.
  for (const Single edge :
       {std::numeric_limits<Single>::min(), std::numeric_limits<Single>::denorm_min(),
        std::numeric_limits<Single>::max(), -std::numeric_limits<Single>::max(),
        std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f)}) {
    const AnswerOutcome<Single> back = numberRule(valueText(edge));
    ASSERT_TRUE(back.accepted());
    EXPECT_EQ(bitsOf(back.value()), bitsOf(edge)) << valueText(edge);
  }
}

TEST(InlineSetUp, PrintedFormReadsBackToTheSameSetUp) {
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    ::SetUp setUp;
    setUp.mode = i % 2 == 0 ? Mode::weapon : Mode::bow;
    // Only the mode's own fields are filled. A weapon's text has no agi or req-agi, so a value put
    // there would be lost in print and the comparison would fail.
    for (const SetUpField field : fieldsOf(setUp.mode)) {
      Single value = std::bit_cast<Single>(static_cast<std::uint32_t>(random()));
      // The test for zero also catches -0 and replaces it with 0. A NaN would not even equal
      // itself in the comparison below.
      if (!std::isfinite(value) || value == 0) value = 0;
      setUp[field] = value;
    }
    std::string error;
    const std::optional<InlineSetUp> back = parseInlineSetUp(inlineText(setUp), error);
    // Stops here on a refusal, since the next line reads through the optional.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->setUp, setUp) << inlineText(setUp);
  }
}

}  // namespace
