// `damage-estimator race` as a user runs it: its outputs byte for byte with
// the files in data/, what its records say read back against each other,
// set-ups that never kill, and the command lines it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

// Passed to runProgram by race() so that no command is put in front of the program. No clock is
// frozen for these runs, so the byte-for-byte comparisons hold only while the output does not
// depend on the time of day.
const std::vector<std::string> noWrapper;
// The golden files and the sentence checked below depend on these exact figures and on mace coming
// before halberd; changing either set-up means renewing both.
const std::string mace = "mace=weapon:str=60,min=19,max=29,req-str=30,ac=20,blow=20,pierce=10";
const std::string halberd = "halberd=weapon:str=60,min=8,max=34,req-str=45,ac=20,blow=10,pierce=25";
// Damage of at most 5 against an ac of 50: the tests rely on stick and twig never killing.
const std::string stick = "stick=weapon:min=5,max=5,ac=50";
const std::string twig = "twig=weapon:min=3,max=4,ac=50";

// Takes its arguments by value so that the subcommand can be put in front of them. HOME names a
// folder that does not exist, which keeps files in the tester's own home out of the result.
Outcome race(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "race");
  return runProgram(arguments, "", {"HOME=/nonexistent"}, noWrapper);
}

TEST(RaceCommand, OutputsAreTheGoldenOnes) {
  for (const char* format : {"text", "csv", "json"}) {
    SCOPED_TRACE(format);
    const Outcome run = race({mace, halberd, "--enemy-hp", "500", "--format", format});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Gives race_two.txt, race_two.csv and race_two.json. The std::string makes == compare
    // characters, not pointers.
    const std::string file =
        std::string("race_two.") + (format == std::string("text") ? "txt" : format);
    EXPECT_EQ(run.out, transcript(file));
  }
}

// The chances add up to 1, each within its bounds, which are as close as the
// output says; the line says the chances of the records; the game's spread
// lies around the exact expected damage.
TEST(RaceCommand, TheRecordsAgreeWithThemselves) {
  const auto json =
      nlohmann::json::parse(race({mace, halberd, "--enemy-hp", "500", "--format", "json"}).out);
  // Starts from the tie; the loop adds each set-up's wins, and the total must come to 1.
  double sum = json["tie"]["chance"].get<double>();
  const double accuracy = json["accuracy"].get<double>();
  EXPECT_GT(accuracy, 0);
  EXPECT_LT(accuracy, 0.001);
  for (const auto& s : json["set-ups"]) {
    const auto& wins = s["wins"];
    sum += wins["chance"].get<double>();
    EXPECT_LE(wins["low"].get<double>(), wins["chance"].get<double>());
    EXPECT_GE(wins["high"].get<double>(), wins["chance"].get<double>());
    // The accuracy is a half-width: at 0.0005, low and high may lie 0.001 apart.
    EXPECT_LE(wins["high"].get<double>() - wins["low"].get<double>(), 2 * accuracy);
    const auto& spread = s["game-spread"];
    EXPECT_EQ(spread["runs"], 1000);
    EXPECT_LE(spread["lowest"].get<double>(), spread["p5"].get<double>());
    // One point of slack on each side: with 12.4 expected, a p5 of 13 passes and 14 fails, a p95
    // of 12 passes and 11 fails.
    EXPECT_LE(spread["p5"].get<double>(), s["expected"].get<double>() + 1);
    EXPECT_GE(spread["p95"].get<double>(), s["expected"].get<double>() - 1);
  }
  EXPECT_NEAR(sum, 1, 1e-9);
  EXPECT_EQ(json["sentence"],
            "mace kills a 500-hit-point enemy first in 58.3% of fights, halberd in 30.2%, a tie in "
            "11.5%");
  // The first kill is the earlier of the two, so it is never later than mace's own and is sooner
  // in each fight halberd wins; its mean must be strictly lower.
  EXPECT_LT(json["rounds"]["expected"].get<double>(),
            json["set-ups"][0]["hits-to-kill"].get<double>())
      << "the first kill comes before either's own expected hits";
}

TEST(RaceCommand, ASetUpThatNeverKillsAndNoneThatDoes) {
  const Outcome one = race({stick, mace, "--enemy-hp", "500"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_NE(one.out.find("  stick                0.0%         never\n"), std::string::npos)
      << one.out;
  // With only one set-up able to kill, the outcome is certain and no approximation is left to
  // report.
  EXPECT_NE(one.out.find("Chances exact.\n"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("stick kills a 500-hit-point enemy first in 0.0% of fights, mace in "
                         "100.0%, a tie in 0.0%\n"),
            std::string::npos)
      << one.out;
  const Outcome none = race({stick, twig, "--enemy-hp", "500"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_NE(none.out.find("neither stick nor twig ever kills a 500-hit-point enemy\n"),
            std::string::npos)
      << none.out;
  // Mace is given last, so its record is at index 2; neither rival ever kills, so its chance is
  // compared with 1 exactly.
  const auto json =
      nlohmann::json::parse(race({stick, twig, mace, "--enemy-hp", "500", "--format", "json"}).out);
  EXPECT_TRUE(json["sentence"].is_null()) << "no line for three";
  EXPECT_EQ(json["set-ups"][2]["wins"]["chance"], 1);
}

TEST(RaceCommand, RefusedCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // The last case repeats one set-up nine times, one over the limit, and the message must still be
  // about the count.
  const Case cases[] = {
      {{mace, halberd},
       "race: the enemy's hit points are needed (--enemy-hp N, or an enemy with hit points)"},
      {{mace, "--enemy-hp", "500"}, "race: at least 2 set-ups, not 1"},
      {{mace, halberd, "--enemy-hp", "0"}, "--enemy-hp needs a positive number of hit points"},
      {{mace, halberd, "--enemy-hp", "500", "--format", "svg"},
       "race: --format must be text, csv, json or markdown, not 'svg'"},
      {{mace, mace, mace, mace, mace, mace, mace, mace, mace, "--enemy-hp", "5"},
       "race: at most 8 set-ups, not 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = race(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  // This one is refused with status 1, not the 2 of the cases above. The set-up has no label, so
  // the message names it by mode and position, weapon-1.
  const Outcome huge = race({"weapon:min=1,max=1e9,blow=1e6,pierce=1e6", mace, "--enemy-hp", "5"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.err.rfind("damage-estimator: race: set-up 'weapon-1': ", 0), 0u) << huge.err;
  const Outcome help = race({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Example:\n  damage-estimator race"), std::string::npos) << help.out;
}

}  // namespace
