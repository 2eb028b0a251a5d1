// Saved set-ups varied in place, as a user types them: a what-if
// ("sword,str=70") is the saved set-up with that field, and a relative sweep
// ("str+=0..40:5") takes each set-up from its own value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

const std::string sword = "weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20";
const std::string weak = "weapon:str=40,min=10,max=25,req-str=50,ac=30,blow=10,pierce=20";

class WhatIfs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    ASSERT_EQ(run({"save", "sword", sword}).status, 0);
    ASSERT_EQ(run({"save", "weak", weak}).status, 0);
  }

  Outcome run(const std::vector<std::string>& arguments) const {
    return runProgram(arguments, "",
                      {"DAMAGE_ESTIMATOR_SET_UPS=" + scratch_.string(), "HOME=/nonexistent"});
  }

  TemporaryFolder scratch_{"what-ifs"};
};

TEST_F(WhatIfs, AWhatIfIsTheSavedSetUpWithItsFieldsChanged) {
  const std::string typed = "strong=weapon:str=70,min=10,max=25,req-str=20,ac=30,blow=10,pierce=5";
  for (const std::string format : {"text", "csv", "json"}) {
    SCOPED_TRACE(format);
    const Outcome whatIf = run({"compare", "sword", "strong=sword,str=70,pierce=5", "--enemy-hp",
                                "500", "--format", format});
    const Outcome written =
        run({"compare", "sword", typed, "--enemy-hp", "500", "--format", format});
    ASSERT_EQ(whatIf.status, 0) << whatIf.err;
    EXPECT_EQ(whatIf.out, written.out);
  }
  // Without a label it is shown as written, beside the set-up it varies.
  const Outcome shown = run({"compare", "sword", "sword,str=70"});
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')), "                      sword  sword,str=70");
}

TEST_F(WhatIfs, AWhatIfsFaultIsOneLineWithStatusTwo) {
  const std::pair<const char*, std::string> cases[] = {
      {"ghost,str=70", "set-up 'ghost,str=70': no saved set-up named 'ghost' in " +
                           scratch_.string() + " (saved there: sword and weak)"},
      {"sword,agi=3",
       "set-up 'sword,agi=3': agi: a weapon has no such field (only str, min, max, req-str, ac, "
       "blow, pierce)"},
      {"sword,str=lots", "set-up 'sword,str=lots': str: 'lots' is not a number"},
  };
  for (const auto& [argument, error] : cases) {
    for (const char* command : {"compare", "save"}) {
      SCOPED_TRACE(std::string(command) + " " + argument);
      std::vector<std::string> arguments = {command, argument};
      if (std::string_view(command) == "save") arguments = {command, "new", argument};
      const Outcome outcome = run(arguments);
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, "damage-estimator: " + error + " (try --help)\n");
    }
  }
  // A what-if kept under a name of its own is that set-up.
  ASSERT_EQ(run({"save", "stronger", "sword,str=75"}).status, 0);
  EXPECT_EQ(run({"show", "stronger"}).out,
            "stronger=weapon:str=75,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20\n");
}

// Each record of a relative sweep is the set-up at its own value plus the
// offset: the very figures of an absolute sweep over those values (of as
// many points: the kill figures of many points share a command's budget).
TEST_F(WhatIfs, ARelativeSweepTakesEachSetUpFromItsOwnValue) {
  const Outcome relative =
      run({"sweep", "str+=0..40:5", "sword", "weak", "--enemy-hp", "300", "--format", "json"});
  ASSERT_EQ(relative.status, 0) << relative.err;
  const nlohmann::json records = nlohmann::json::parse(relative.out)["records"];
  ASSERT_EQ(records.size(), 18u);
  const std::pair<const char*, int> own[] = {{"sword", 60}, {"weak", 40}};
  for (std::size_t s = 0; s < 2; ++s) {
    const auto& [name, str] = own[s];
    const Outcome absolute =
        run({"sweep", "str=" + std::to_string(str) + ".." + std::to_string(str + 40) + ":5",
             "a=" + std::string(name), "b=" + std::string(name), "--enemy-hp", "300", "--format",
             "json"});
    ASSERT_EQ(absolute.status, 0) << absolute.err;
    const nlohmann::json expected = nlohmann::json::parse(absolute.out)["records"];
    for (std::size_t v = 0; v < 9; ++v) {
      SCOPED_TRACE(std::string(name) + " +" + std::to_string(5 * v));
      nlohmann::json record = records[s * 9 + v];
      EXPECT_EQ(record["offset"], 5 * v);
      EXPECT_EQ(record["value"], str + 5 * v);
      nlohmann::json absoluteRecord = expected[v];
      record.erase("offset");
      record.erase("set-up");
      absoluteRecord.erase("set-up");
      EXPECT_EQ(record, absoluteRecord);
    }
  }

  const Outcome csv = run({"sweep", "str+=0..10:10", "sword", "weak", "--format", "csv"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find(",expected")), "set-up,mode,field,offset,value");
  EXPECT_NE(csv.out.find("\r\nweak,weapon,str,10,50,"), std::string::npos) << csv.out;
  const Outcome text = run({"sweep", "str+=-10..10:10", "sword", "weak"});
  EXPECT_EQ(text.out.substr(0, text.out.find("\n\n")),
            "expected damage by str offset from each set-up's own");
  EXPECT_NE(text.out.find("\n         -10 "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\n          +0 "), std::string::npos) << text.out;
}

}  // namespace
