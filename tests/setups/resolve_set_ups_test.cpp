/*
 * Turns command-line arguments into named set-ups through resolveSetUps and checks the names, the
 * values and the one-line errors. An argument may be an inline set-up, a saved name, or a saved
 * name with fields changed, and any of them may carry a label. The fixture writes one good and one
 * broken file into a scratch folder, and the tests read them through a SetUpStore. Most checks go
 * through resolved(), which flattens a result or its error into one string.
 */
#include "setups/resolve_set_ups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// gtest builds the fixture anew for each test, so SetUp writes the two files again each time. Both
// names matter to the tests: the errors list what is saved as "axe and broken".
class ResolveSetUpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    std::ofstream(folder_ / "axe.toml") << "mode = \"weapon\"\nmax = 40\n";
    std::ofstream(folder_ / "broken.toml") << "mode = \"weapon\"\nmax = = 40\n";
  }

  // Gives the error, or name(mode) with a blank after it for every set-up in order. The blank
  // after the last one is part of the expected strings.
  std::string resolved(const std::vector<std::string>& arguments) const {
    // The store is made without a writer, as resolving only reads.
    const SetUpStore store(folder_.string());
    std::string error;
    const auto setUps = resolveSetUps(arguments, store, error);
    if (!setUps) return error;
    std::string names;
    for (const NamedSetUp& setUp : *setUps) {
      names += setUp.name + "(" + std::string(modeName(setUp.setUp.mode)) + ") ";
    }
    return names;
  }

  TemporaryFolder scratch_{"resolve-set-ups"};
  // Must stay below scratch_, whose path it takes: members are initialised in the order they are
  // declared.
  fs::path folder_ = scratch_.path();
};

TEST_F(ResolveSetUpsTest, ShownUnderTheLabelTheSavedNameOrTheModeAndPosition) {
  // The number in a made-up name is the position among all arguments, not among those of its mode:
  // bow:agi=3 is the second bow but the fourth argument, so bow-4.
  EXPECT_EQ(resolved({"weapon:min=1", "axe", "b=bow:", "bow:agi=3"}),
            "weapon-1(weapon) axe(weapon) b(bow) bow-4(bow) ");
  EXPECT_EQ(resolved({}), "");
}

// A value written with a '%' suffix is kept with it for the warnings,
// wherever it was written: inline, in a what-if, in the file (where a
// what-if that sets the field again replaces it).
TEST_F(ResolveSetUpsTest, ValuesWrittenWithAPercentSuffixAreKept) {
  // Quoted because a bare 10% is not a TOML value; as strings they go by the answers' number rule,
  // which takes the '%'.
  std::ofstream(folder_ / "club.toml") << "mode = \"weapon\"\nblow = \"10%\"\npierce = \"5%\"\n";
  const SetUpStore store(folder_.string());
  // "club,pierce=5" loses the file's 5% because the what-if sets pierce again without a '%'.
  // "strong=club,blow=20%" drops the file's blow, keeps its pierce, and puts the new blow after
  // it: values from the file come before those of the what-if.
  const struct {
    std::string argument;
    std::vector<WrittenValue> values;
  } cases[] = {
      {"weapon:blow=10%,pierce=3", {{SetUpField::blow, "10%"}}},
      {"w=weapon:str=1,req-str=2%", {{SetUpField::reqStr, "2%"}}},
      {"axe,blow=7%", {{SetUpField::blow, "7%"}}},
      {"axe,str=70", {}},
      {"club", {{SetUpField::blow, "10%"}, {SetUpField::pierce, "5%"}}},
      {"club,pierce=5", {{SetUpField::blow, "10%"}}},
      {"strong=club,blow=20%", {{SetUpField::pierce, "5%"}, {SetUpField::blow, "20%"}}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto setUps = resolveSetUps(std::vector<std::string>{c.argument}, store, error);
    ASSERT_TRUE(setUps) << error;
    // One argument gives one set-up, so front() is the one under test. The comparison covers the
    // order of the kept values too.
    EXPECT_EQ(setUps->front().percentValues, c.values) << c.argument;
  }
}

TEST_F(ResolveSetUpsTest, TheFirstFailureIsTheMessage) {
  const std::string folder = folder_.string();
  // One bad argument fails the whole call, the good axe before it included.
  EXPECT_EQ(resolved({"axe", "sword"}), "set-up 'sword': no saved set-up of that name in " +
                                            folder + " (saved there: axe and broken)");
  // Without a colon "weapon" is taken for a saved name, not a mode, so the message adds how to
  // write the mode.
  EXPECT_EQ(resolved({"weapon"}), "set-up 'weapon': no saved set-up of that name in " + folder +
                                      " (a set-up of the mode itself is written weapon:)");
  EXPECT_EQ(resolved({"a/b"}),
            "set-up 'a/b': not a set-up (write MODE:FIELD=VALUE,...) and not a name: it holds "
            "'/'");
  // Both arguments are bad and the error speaks of the first alone.
  EXPECT_EQ(resolved({"weapon:x=1", "nothing"}),
            "set-up 'weapon:x=1': x: unknown field (a weapon has str, min, max, req-str, ac, "
            "blow, pierce)");
  const std::string broken = resolved({"broken"});
  EXPECT_EQ(broken.rfind("set-up 'broken': " + folder + "/broken.toml:2:7: ", 0), 0u) << broken;
}

// A what-if is the saved set-up with the fields changed, shown under its
// label or as written.
TEST_F(ResolveSetUpsTest, WhatIfsChangeFieldsOfASavedSetUp) {
  const SetUpStore store(folder_.string());
  std::string error;
  const auto setUps =
      resolveSetUps(std::vector<std::string>{"axe,str=70", "strong=axe,str=&H46,max=", "plain=axe"},
                    store, error);
  ASSERT_TRUE(setUps) << error;
  ::SetUp axe = *store.load("axe").setUp;
  // Builds the expected set-up by hand from the loaded one: max stays 40 from the file while str
  // becomes 70.
  axe[SetUpField::str] = 70;
  EXPECT_EQ((*setUps)[0].name, "axe,str=70");
  // Without a label the name is the argument as written, fields included.
  EXPECT_EQ((*setUps)[0].setUp, axe);
  axe[SetUpField::max] = 0;  // an empty value is 0, as an empty answer is
  EXPECT_EQ((*setUps)[1].name, "strong");
  // &H46 is 4 * 16 + 6 = 70, so str is as in the first set-up and only max differs.
  EXPECT_EQ((*setUps)[1].setUp, axe);
  EXPECT_EQ((*setUps)[2].name, "plain");
  // A label in front of a saved name renames it and leaves its fields as saved.
  EXPECT_EQ((*setUps)[2].setUp, *store.load("axe").setUp);
}

TEST_F(ResolveSetUpsTest, AWhatIfsFaultIsOneLineNamingIt) {
  const std::string folder = folder_.string();
  // The expected texts are std::string and not const char*, because one of them contains the
  // scratch folder's path.
  const std::pair<const char*, std::string> cases[] = {
      {"sword,str=70", "set-up 'sword,str=70': no saved set-up named 'sword' in " + folder +
                           " (saved there: axe and broken)"},
      {"axe,agi=3",
       "set-up 'axe,agi=3': agi: a weapon has no such field (only str, min, max, req-str, ac, "
       "blow, pierce)"},
      {"axe,x=3",
       "set-up 'axe,x=3': x: unknown field (a weapon has str, min, max, req-str, ac, blow, "
       "pierce)"},
      {"axe,str=x", "set-up 'axe,str=x': str: 'x' is not a number"},
      {"axe,str=1,str=2", "set-up 'axe,str=1,str=2': str: given twice ('1' and '2')"},
      {"axe,", "set-up 'axe,': a comma at the end"},
      {"axe,,str=1", "set-up 'axe,,str=1': an empty field between commas"},
      {"-x=axe,str=1", "set-up '-x=axe,str=1': the label '-x' starts with '-'"},
      {"a=b=c",
       "set-up 'a=b=c': not a set-up (write MODE:FIELD=VALUE,...) and not a name: it "
       "holds '='"},
  };
  for (const auto& [argument, expected] : cases) EXPECT_EQ(resolved({argument}), expected);
  // A fault in the saved file is reported under the argument as written, followed by the file's
  // own path and place.
  const std::string broken = resolved({"broken,str=1"});
  EXPECT_EQ(broken.rfind("set-up 'broken,str=1': " + folder + "/broken.toml:2:7: ", 0), 0u)
      << broken;
}

// A reader keyed by name (a script reading the CSV or JSON, a chart's
// legend) would take two set-ups under one name for one: never given.
TEST_F(ResolveSetUpsTest, TwoSetUpsUnderOneNameAreRefused) {
  struct Case {
    const char* why;
    std::vector<std::string> arguments;
    const char* error;
  };
  // Names are compared after they have been made up: "weapon:" in second place becomes weapon-2
  // and meets the label weapon-2 of the first. A saved name given twice has its own message, and
  // positions count every argument, hence "1 and 3" with an inline set-up between.
  const Case cases[] = {
      {"a saved name twice",
       {"axe", "weapon:", "axe"},
       "set-up 'axe' is given twice (set-ups 1 and 3)"},
      {"a label that is a saved name",
       {"axe=weapon:max=9", "axe"},
       "set-ups 1 and 2 are both named 'axe' (give an inline one a label of its own: "
       "LABEL=MODE:...)"},
      {"one label twice",
       {"a=weapon:", "a=bow:"},
       "set-ups 1 and 2 are both named 'a' (give an inline one a label of its own: "
       "LABEL=MODE:...)"},
      {"a label that is the name of a set-up without one",
       {"weapon-2=bow:", "weapon:"},
       "set-ups 1 and 2 are both named 'weapon-2' (give an inline one a label of its own: "
       "LABEL=MODE:...)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(resolved(c.arguments), c.error);
  }
  // The same set-up inline twice is two set-ups with names of their own.
  EXPECT_EQ(resolved({"weapon:", "weapon:"}), "weapon-1(weapon) weapon-2(weapon) ");
}

}  // namespace
