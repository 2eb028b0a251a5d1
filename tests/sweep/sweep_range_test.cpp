/*
 * Checks how a range text such as ac=0..100:5 becomes a list of Singles, and how that list is
 * applied to set-ups. parseSweepRange turns the text into a field, bounds, step and values, or
 * gives a false result and fills the caller's error string. rangeFitsSetUps then tests a parsed
 * range against named set-ups, because a range that parses by itself can still fail on a set-up's
 * mode or own value. sweptValue and rangePointText take a parsed range and an index into its
 * values.
 */
#include "sweep/sweep_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SweepRange, ReadsFieldBoundsAndStep) {
  std::string error;
  const auto range = parseSweepRange("ac=0..100:5", error);
  // ASSERT leaves the test here on failure, so the dereferences below never touch an empty result.
  ASSERT_TRUE(range) << error;
  EXPECT_EQ(range->field, SetUpField::ac);
  EXPECT_EQ(range->from, 0);
  EXPECT_EQ(range->to, 100);
  EXPECT_EQ(range->step, 5);
  // Both ends count: 100 / 5 = 20 steps, hence 21 values.
  ASSERT_EQ(range->values.size(), 21u);
  EXPECT_EQ(range->values.back(), 100);
}

// Every number goes through the dialogue's number rule.
TEST(SweepRange, NumbersMeanWhatTheyMeanAsAnswers) {
  struct Case {
    const char* text;
    std::vector<Single> values;
  };
  const Case cases[] = {
      {"str=1..4", {1, 2, 3, 4}},            // step 1 by default
      {"req-str=&H1F..&H21", {31, 32, 33}},  // based numbers
      {"min=-2..1e0:1.5", {-2, -0.5f, 1}},   // a sign, an exponent, a fraction
      {"pierce=5%..7", {5, 6, 7}},           // a type suffix
      {"blow=3..3", {3}},                    // one value
      {"max=0..1:0.25", {0, 0.25f, 0.5f, 0.75f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto range = parseSweepRange(c.text, error);
    ASSERT_TRUE(range) << error;
    // Exact comparison works because these values have exact binary forms, e.g. -2 + 1 * 1.5 =
    // -0.5.
    EXPECT_EQ(range->values, c.values);
  }
}

// Value i is from + i * step rounded once: no drift from adding the step
// again and again, and a last value that lands on TO once stored is kept.
TEST(SweepRange, ValuesDoNotDrift) {
  std::string error;
  const auto tenths = parseSweepRange("ac=0..1:0.1", error);
  ASSERT_TRUE(tenths) << error;
  ASSERT_EQ(tenths->values.size(), 11u);
  EXPECT_EQ(tenths->values[3], static_cast<Single>(3 * static_cast<long double>(0.1f)));
  // 0.1f is slightly above 0.1, so 10 * 0.1f is about 1.000000015, past TO until it is rounded to
  // a Single. Comparing before rounding would lose this value.
  EXPECT_EQ(tenths->values[10], 1.0f);

  const auto many = parseSweepRange("ac=0..100:0.1", error);
  ASSERT_TRUE(many) << error;
  ASSERT_EQ(many->values.size(), 1001u);
  EXPECT_EQ(many->values[1000], 100.0f);
  Single added = 0;  // what adding the step each time would give
  // Each addition rounds again, and the sum ends near 99.999 instead of 100.
  for (int i = 0; i < 1000; ++i) added += 0.1f;
  EXPECT_NE(added, 100.0f);
}

TEST(SweepRange, BadRangesAreOneLineErrors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message quotes the whole range text, then names the part at fault. 0..1001 would make
  // 1002 values, one over the limit. 1e39 is beyond the largest Single, about 3.4e38. At 1e8
  // neighbouring Singles are 8 apart, so 1e8 + 1 rounds back to 1e8. From 16777215 the first two
  // values still differ and the repeat comes at the third, so checking only the first pair would
  // miss it.
  const Case cases[] = {
      {"armour=0..9",
       "sweep range 'armour=0..9': unknown field 'armour' (fields: str, agi, min, max, req-str, "
       "req-agi, ac, blow, pierce)"},
      {"ac=10..0", "sweep range 'ac=10..0': from '10' is after to '0'"},
      {"ac=0..10:0", "sweep range 'ac=0..10:0': step '0' is not above 0"},
      {"ac=0..10:-1", "sweep range 'ac=0..10:-1': step '-1' is not above 0"},
      {"ac=0..1001", "sweep range 'ac=0..1001': more than 1001 values"},
      {"ac=0..x", "sweep range 'ac=0..x': to: 'x' is not a number"},
      {"ac=1e39..2", "sweep range 'ac=1e39..2': from: '1e39': Overflow"},
      {"ac=1%..2.5%", "sweep range 'ac=1%..2.5%': to: '2.5%': Type mismatch"},
      {"ac=0..10:", "sweep range 'ac=0..10:': step is missing"},
      {"ac=..10", "sweep range 'ac=..10': from is missing"},
      {"ac=0-10", "sweep range 'ac=0-10': expected FIELD=FROM..TO[:STEP]"},
      {"ac", "sweep range 'ac': expected FIELD=FROM..TO[:STEP]"},
      {"ac=1e8..100000010",
       "sweep range 'ac=1e8..100000010': step '1' is too small for the values there (they "
       "repeat)"},
      // Past 2^24 the Singles repeat in pairs (16777216 twice, 16777220
      // twice); here only the first two, the last two values of the range.
      {"ac=16777215..16777220",
       "sweep range 'ac=16777215..16777220': step '1' is too small for the values there (they "
       "repeat)"},
      {"ac=16777216..16777217",
       "sweep range 'ac=16777216..16777217': step '1' is too small for the values there (they "
       "repeat)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseSweepRange(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(SweepRange, ExactlyTheLimitIsAccepted) {
  std::string error;
  // Pairs with the refused ac=0..1001 above: together they pin the limit as inclusive.
  const auto range = parseSweepRange("ac=0..1000", error);
  ASSERT_TRUE(range) << error;
  EXPECT_EQ(range->values.size(), 1001u);
}

TEST(SweepRange, EverySetUpMustHaveTheField) {
  // Both modes have ac, but only the bow has agi. One set-up without the field is enough to refuse
  // the range, and the error names that set-up.
  const std::vector<NamedSetUp> setUps = {{"bow-1", {Mode::bow, {}}},
                                          {"sword", {Mode::weapon, {}}}};
  std::string error;
  EXPECT_TRUE(rangeFitsSetUps("ac=0..9", *parseSweepRange("ac=0..9", error), setUps, error));
  EXPECT_FALSE(rangeFitsSetUps("agi=0..9", *parseSweepRange("agi=0..9", error), setUps, error));
  EXPECT_EQ(error,
            "sweep range 'agi=0..9': sword has no field agi (a weapon has str, min, max, "
            "req-str, ac, blow, pierce)");
}

// FIELD+= takes the same offsets from each set-up's own value; a sign on
// the bounds of FIELD= is a sign, as in an answer.
TEST(SweepRange, ARelativeRangeOffsetsEachSetUpsOwnValue) {
  std::string error;
  const auto relative = parseSweepRange("str+=-10..20:10", error);
  ASSERT_TRUE(relative) << error;
  EXPECT_TRUE(relative->relative);
  EXPECT_EQ(relative->values, (std::vector<Single>{-10, 0, 10, 20}));
  // The leading :: is needed because inside a TEST body plain SetUp finds the member function of
  // testing::Test.
  const ::SetUp strong{Mode::weapon, {60.5f}};
  // 60.5 plus these offsets is exact, so only this set-up can show how the sum is rounded.
  const ::SetUp weak{Mode::weapon, {0.1f}};
  std::vector<Single> strongValues;
  std::vector<Single> weakValues;
  for (std::size_t v = 0; v < relative->values.size(); ++v) {
    strongValues.push_back(sweptValue(*relative, strong, v));
    weakValues.push_back(sweptValue(*relative, weak, v));
  }
  EXPECT_EQ(strongValues, (std::vector<Single>{50.5f, 60.5f, 70.5f, 80.5f}));
  // Own plus offset rounded once: 0.1f + 10 as one sum, not through a Single.
  EXPECT_EQ(weakValues[2], static_cast<Single>(static_cast<long double>(0.1f) + 10));
  // A relative point is written as a signed offset, since the resulting value differs by set-up;
  // zero gets a plus too.
  EXPECT_EQ(rangePointText(*relative, 0), "str-10");
  EXPECT_EQ(rangePointText(*relative, 1), "str+0");

  const auto absolute = parseSweepRange("str=+0..+40:10", error);
  ASSERT_TRUE(absolute) << error;
  EXPECT_FALSE(absolute->relative);
  // An absolute range ignores the set-up's own 60.5.
  EXPECT_EQ(sweptValue(*absolute, strong, 1), 10);
  EXPECT_EQ(rangePointText(*absolute, 1), "str=10");
}

TEST(SweepRange, ARelativeRangeMustGiveEachSetUpValuesOfItsOwn) {
  // Both ranges below parse, as their offsets alone are distinct and in bounds; they fail only
  // once added to an own value. 1e8 + 1 is 1e8 again, while 3e38 + 1e38 exceeds the largest
  // Single.
  const std::vector<NamedSetUp> setUps = {{"sword", {Mode::weapon, {60}}},
                                          {"huge", {Mode::weapon, {1e8}}},
                                          {"top", {Mode::weapon, {3e38f}}}};
  const std::pair<const char*, const char*> cases[] = {
      {"str+=0..4",
       "sweep range 'str+=0..4': step '1' is too small for the values of huge's own "
       "str 1e+08 (they repeat)"},
      {"str+=0..1e38:1e38",
       "sweep range 'str+=0..1e38:1e38': top's own str 3e+38 +1e+38 is too "
       "large (Overflow)"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    const auto range = parseSweepRange(text, error);
    ASSERT_TRUE(range) << error;
    EXPECT_FALSE(rangeFitsSetUps(text, *range, setUps, error));
    EXPECT_EQ(error, expected);
  }
  std::string error;
  // Only sword is passed, giving 60, 68, up to 100. With top in the list, adding 8 to 3e38 would
  // change nothing and the values would repeat.
  EXPECT_TRUE(rangeFitsSetUps("str+=0..40:8", *parseSweepRange("str+=0..40:8", error),
                              std::span(setUps).first(1), error))
      << error;
}

}  // namespace
