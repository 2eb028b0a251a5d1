/*
 * Checks how a mistyped word is matched to known names: the count of edits between two words, the
 * choice of names close enough to suggest, and the wording of the question built from them.
 */
#include "console/suggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Suggestions, EditsBetweenWords) {
  struct Case {
    const char* a;
    const char* b;
    int edits;
  };
  // Swapping two neighbouring letters is one edit and case costs nothing. "ca" to "abc" takes 3,
  // not 2, because a swapped pair cannot have a letter put between it afterwards.
  const Case cases[] = {
      {"sword", "sword", 0}, {"swrod", "sword", 1},    {"compre", "compare", 1},
      {"mn", "min", 1},      {"STR", "str", 0},        {"", "abc", 3},
      {"ca", "abc", 3},      {"kitten", "sitting", 3}, {"--enemyhp", "--enemy-hp", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(editDistance(c.a, c.b), c.edits);
    EXPECT_EQ(editDistance(c.b, c.a), c.edits);
  }
}

TEST(Suggestions, TheNamesAWordIsLikeliestASlipFor) {
  const std::vector<std::string_view> fields = {"str",     "agi", "min",  "max",   "req-str",
                                                "req-agi", "ac",  "blow", "pierce"};
  struct Case {
    const char* why;
    const char* typed;
    std::vector<std::string> meant;
  };
  // Ties are all returned, in the order of the fields: "mix" is one edit from both min and max.
  // "mxa" is one swap from max but two edits from min, so only max remains. An exact name gives
  // nothing.
  const std::vector<Case> cases = {
      {"a letter left out", "mn", {"min"}},
      {"two letters swapped", "pirece", {"pierce"}},
      {"the case", "BLOW", {"blow"}},
      {"the start of two", "req", {"req-str", "req-agi"}},
      {"a longer word for it", "strength", {"str"}},
      {"as it stands: nothing to suggest", "ac", {}},
      {"a short word changed whole", "x", {}},
      {"nothing close", "armour", {}},
      {"two letters of three changed", "mzz", {}},
      {"two letters of three swapped", "mxa", {"max"}},
      {"the nearest only", "mix", {"min", "max"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(closeNames(c.typed, fields), c.meant);
  }
  EXPECT_EQ(didYouMean("bolw", fields), "did you mean blow?");
  EXPECT_EQ(didYouMean("mix", fields), "did you mean min or max?");
  EXPECT_EQ(didYouMean("zzz", fields), "");
  const std::vector<std::string> three = {"a", "b", "c"};
  EXPECT_EQ(nameList(three), "a, b and c");
  EXPECT_EQ(didYouMeanText(three), "did you mean a, b or c?");
}

}  // namespace
