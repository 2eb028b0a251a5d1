// `damage-estimator allocate` as a user runs it: its text, CSV and JSON,
// its refusals and the faults of its command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

const std::string bow = "bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40,blow=10,pierce=10";
// Few points and two fields keep the whole search small enough to check by hand. A weapon takes no
// agi, which the bad command lines below rely on.
const std::string weapon = "weapon:str=20,min=5,max=10,ac=12";

// Puts the command name in front, which is why the list is taken by value. HOME names a directory
// that should not exist, so nothing in the home of whoever runs the tests can change the outcome.
Outcome run(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "allocate");
  return runProgram(arguments, "", {"HOME=/nonexistent"});
}

// Six points over two fields give 7 splits, from pierce 0 to pierce 6, and the levels run from 0
// to 6 points, also 7. The first point is best spent on str, but the best split of two points is
// str 0, pierce 2. That cannot be reached by adding to the first, so the buying order stops after
// one entry and the re-spend is at 2.
TEST(AllocateCommand, BestSplitTradeOffAndLevelling) {
  const Outcome out = run({"6", "str,pierce", weapon});
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_NE(out.out.find("Best split: str +0, pierce +6\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("has to re-spend at point 2."), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("Found by trying every split (7 of 6 points).\n"), std::string::npos);

  const auto json = nlohmann::json::parse(run({"6", "str,pierce", weapon, "--format", "json"}).out);
  EXPECT_EQ(json["best"]["split"]["pierce"], 6);
  EXPECT_EQ(json["re-spend-at"], 2);
  EXPECT_EQ(json["levels"].size(), 7u);
  EXPECT_EQ(json["buying-order"], nlohmann::json::array({"str"}));

  const std::string csv = run({"6", "str,pierce", weapon, "--format", "csv"}).out;
  EXPECT_TRUE(csv.starts_with("part,points,str,pierce,expected,expected,zero-chance,hits-90\n"))
      << csv;
  // The leading line break ties the match to the start of a row. The numbers are the points, then
  // str and pierce.
  EXPECT_NE(csv.find("\nbest,6,0,6,"), std::string::npos);
  EXPECT_NE(csv.find("\nlevel,2,0,2,"), std::string::npos);
}

TEST(AllocateCommand, KillGoalsWithAnEnemy) {
  const Outcome out = run({"10", "str,agi", bow, "--enemy-hp", "1000", "--goal", "hits-90"});
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_NE(out.out.find("for the best hits for a 90% kill against 1000 hit points"),
            std::string::npos);
  // Any share, decimals too.
  const Outcome share = run({"10", "str,agi", bow, "--enemy-hp", "1000", "--goal", "hits-99.5"});
  ASSERT_EQ(share.status, 0) << share.err;
  EXPECT_NE(share.out.find("for the best hits for a 99.5% kill against 1000 hit points"),
            std::string::npos);
  // The same goal without hit points is a fault of the command line, so it ends with status 2 and
  // a message that says what to add.
  const Outcome noEnemy = run({"10", "str,agi", bow, "--goal", "hits-90"});
  EXPECT_EQ(noEnemy.status, 2);
  EXPECT_EQ(noEnemy.err,
            "damage-estimator: allocate: --goal hits-90 needs --enemy-hp N (or an enemy with hit "
            "points) (try --help)\n");
}

TEST(AllocateCommand, BadCommandLinesAreOneLineWithStatus2) {
  // The expected text is the part between the command's prefix and the closing hint. The cases
  // tell near neighbours apart: an empty list from a trailing comma, and agi, a real field that a
  // weapon lacks, from speed, which is no field at all. The N of hits-N must lie strictly between
  // 0 and 100, so 100 is refused like a word.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"-3", "str", weapon}, "N must be a whole number of points, 0 or more, not '-3'"},
      {{"2.5", "str", weapon}, "N must be a whole number of points, 0 or more, not '2.5'"},
      {{"x", "str", weapon}, "N must be a whole number of points, 0 or more, not 'x'"},
      {{"5", "str,str", weapon}, "field 'str' named twice"},
      {{"5", "str,agi", weapon}, "a weapon has no field 'agi'"},
      {{"5", "", weapon}, "no field to spend the points on"},
      {{"5", "str,", weapon}, "an empty field name in 'str,'"},
      {{"5", "speed", weapon},
       "unknown field 'speed' (fields: str, agi, min, max, req-str, "
       "req-agi, ac, blow, pierce)"},
      {{"5", "str", weapon, "--goal", "best"},
       "--goal: unknown figure 'best' (figures: expected, p1 to p99, zero-chance, hits-to-kill, "
       "hits-N, kill-within-K)"},
      {{"5", "str", weapon, "--goal", "hits-100"},
       "--goal: figure 'hits-100': N of hits-N is a number above 0 and below 100"},
      {{"5", "str", weapon, "--goal", "hits-ninety"},
       "--goal: figure 'hits-ninety': N of hits-N is a number above 0 and below 100"},
  };
  for (const auto& c : cases) {
    const Outcome out = run(c.arguments);
    EXPECT_EQ(out.status, 2) << c.message;
    EXPECT_EQ(out.err, "damage-estimator: allocate: " + std::string(c.message) + " (try --help)\n");
    EXPECT_EQ(out.out, "");
  }
  const Outcome missing = run({"5", "str"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

// Spending 100000 points on three fields allows about 5 thousand million splits (100002 * 100001 /
// 2). The command line itself is well formed, so the status is 1 and not 2, and nothing may reach
// standard output before the refusal.
TEST(AllocateCommand, RefusedUpFrontWithTheReason) {
  const Outcome out = run({"100000", "str,agi,min", bow});
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.err.find("would take more than about a minute"), std::string::npos) << out.err;
  EXPECT_EQ(out.out, "");
}

TEST(AllocateCommand, HelpHasAnExample) {
  const Outcome help = runProgram({"allocate", "--help"}, "", {});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("damage-estimator allocate 40 str,agi"), std::string::npos);
  EXPECT_NE(help.out.find("--goal"), std::string::npos);
  const Outcome explain = runProgram({"explain", "--help"}, "", {});
  // The example is matched with its backslash, line break and indent of six blanks, so changing
  // the layout of that help text breaks this check.
  EXPECT_NE(explain.out.find("damage-estimator explain \\\n      weapon:"), std::string::npos);
}

}  // namespace
