// `compare SET-UP... --vs ENEMY,...` as a user runs it: the table's cells
// are what compare gives each set-up against each enemy one by one, the
// weighted line names the best for the mix, and every fault is one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

// Fixture of two set-ups and three enemies, saved through the program's own commands into a folder
// of the test's own. gtest builds a new fixture object for each test, so every test starts from
// these same saves. The cases rely on the exact contents: the knight alone has no hit points, and
// the error for an unknown enemy lists the three names.
class VersusCommand : public ::testing::Test {
 protected:
  // A failed ASSERT here also keeps the test body from running, so a save that went wrong shows up
  // as that and not as a puzzling table later.
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    ASSERT_EQ(
        run({"save", "sword", "weapon:str=60,min=10,max=25,req-str=20,blow=10,pierce=20"}).status,
        0);
    ASSERT_EQ(
        run({"save", "mace", "weapon:str=60,min=14,max=20,req-str=35,blow=5,pierce=30"}).status, 0);
    ASSERT_EQ(run({"enemy", "save", "goblin", "ac=10,hp=300"}).status, 0);
    ASSERT_EQ(run({"enemy", "save", "troll", "ac=40,hp=800"}).status, 0);
    // Saved without hp=: the --enemy-hp and hits-50 cases need one enemy that lacks hit points.
    ASSERT_EQ(run({"enemy", "save", "knight", "ac=30"}).status, 0);
  }

  // The environment points the saved set-ups at the scratch folder, and HOME at a path not
  // expected to exist, so what the user has saved stays out of the results.
  Outcome run(const std::vector<std::string>& arguments) const {
    return runProgram(arguments, "",
                      {"DAMAGE_ESTIMATOR_SET_UPS=" + scratch_.string(), "HOME=/nonexistent"}, {});
  }

  TemporaryFolder scratch_{"versus"};
};

TEST_F(VersusCommand, EachCellIsWhatCompareGivesThatSetUpAgainstThatEnemy) {
  const Outcome table =
      run({"compare", "sword", "mace", "--vs", "goblin,troll,knight,ac=20", "--format", "json"});
  ASSERT_EQ(table.status, 0) << table.err;
  const nlohmann::json records = nlohmann::json::parse(table.out)["records"];
  ASSERT_EQ(records.size(), 8u);
  // One index runs through both loops because the records come set-up by set-up, with the enemies
  // in the order of --vs: sword against goblin is record 0, sword against ac=20 record 3, mace
  // against goblin record 4.
  std::size_t i = 0;
  for (const char* setUp : {"sword", "mace"}) {
    for (const char* enemy : {"goblin", "troll", "knight", "ac=20"}) {
      SCOPED_TRACE(std::string(setUp) + " against " + enemy);
      const Outcome alone = run({"compare", setUp, "--enemy", enemy, "--format", "json"});
      ASSERT_EQ(alone.status, 0) << alone.err;
      const nlohmann::json exact = nlohmann::json::parse(alone.out)["set-ups"][0]["exact"];
      const nlohmann::json& record = records[i++];
      EXPECT_EQ(record["set-up"], setUp);
      EXPECT_EQ(record["enemy"], enemy);
      // The loop walks the keys of the single comparison, so a record may carry more, such as its
      // enemy and figure.
      for (const auto& [key, value] : exact.items()) EXPECT_EQ(record[key], value) << key;
      // Without --figure the table is of the expected damage.
      EXPECT_EQ(record["figure"], exact["expected"]);
    }
  }
}

TEST_F(VersusCommand, WeightsGiveTheBestForTheMixInOneLineUnderTheTable) {
  // These weights add up to 100, so the weight row shows the same numbers as percentages.
  const Outcome text = run({"compare", "sword", "mace", "--vs", "goblin:30,troll:60,knight:10"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with("Expected damage against each enemy\n\n")) << text.out;
  EXPECT_NE(text.out.find("\n  Weight                  30.0%         60.0%         10.0%\n"),
            std::string::npos)
      << text.out;
  const std::size_t last = text.out.rfind("For this mix: ");
  ASSERT_NE(last, std::string::npos) << text.out;
  const nlohmann::json json = nlohmann::json::parse(
      run({"compare", "sword", "mace", "--vs", "goblin:30,troll:60,knight:10", "--format", "json"})
          .out);
  const std::string best = json["best-for-mix"][0];
  // The name runs from the end of "For this mix: " to the next comma. Comparing it with the JSON's
  // first best set-up ties the two formats together without fixing here which set-up wins.
  EXPECT_EQ(text.out.substr(last, text.out.find(',', last) - last), "For this mix: " + best);
  EXPECT_TRUE(text.out.ends_with(" expected damage a hit\n")) << text.out;

  // A kill figure of enemies with hit points, which --enemy-hp gives those
  // without.
  const Outcome kill = run({"compare", "sword", "mace", "--vs", "goblin,knight", "--figure",
                            "hits-to-kill", "--enemy-hp", "500"});
  ASSERT_EQ(kill.status, 0) << kill.err;
  // The goblin keeps its own 300; the 500 of --enemy-hp goes to the knight alone.
  EXPECT_NE(kill.out.find("\n  Hit points                300           500\n"), std::string::npos)
      << kill.out;
}

TEST_F(VersusCommand, FaultsAreOneLineUsageErrors) {
  // Each error is the text between the program's prefix and its "(try --help)" ending. The first
  // list has nine enemies and repeats goblin, so it also fixes that the count is checked before
  // the names. In "goblin,ac=10,hp=300,goblin" the two fields form one enemy, which makes the
  // second goblin number 3.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"compare", "sword", "--vs",
        "goblin,goblin,goblin,goblin,goblin,goblin,goblin,goblin,troll"},
       "compare: --vs: at most 8 enemies, not 9"},
      {{"compare", "sword", "--vs", "goblin:30,troll"},
       "compare: --vs: give every enemy a weight or none ('troll' has none)"},
      {{"compare", "sword", "--vs", "goblin,troll:3"},
       "compare: --vs: give every enemy a weight or none ('goblin' has none)"},
      {{"compare", "sword", "--vs", "goblin,,troll"},
       "compare: --vs 'goblin,,troll': an empty item between commas"},
      {{"compare", "sword", "--vs", "ogre"},
       "enemy 'ogre': no saved enemy of that name in " + scratch_.string() +
           "/enemies (saved there: goblin, knight and troll)"},
      {{"compare", "sword", "--vs", "goblin,ac=10,hp=300,goblin"},
       "compare: --vs: enemies 1 and 3 are both named 'goblin'"},
      {{"compare", "sword", "--vs", "goblin", "--baseline", "sword"},
       "compare: --baseline is of the set-ups side by side, not of --vs"},
      {{"compare", "sword", "--vs", "goblin,knight", "--figure", "hits-50"},
       "compare: --figure hits-50 needs the hit points of every enemy: 'knight' has none (give "
       "it hp=N, or --enemy-hp N)"},
      {{"compare", "sword", "--vs", "goblin", "--enemy-hp", "5"},
       "compare: --enemy-hp gives hit points to no enemy of --vs: each has its own"},
      {{"compare", "sword", "--vs", "goblin", "--ac", "5"},
       "compare: --vs names the enemies: --ac does not go with it"},
      {{"compare", "sword", "--vs", "goblin", "--figure", "sd"},
       "compare: --figure must be expected, smallest, largest, p5, p50, p95, zero-chance, "
       "hits-to-kill, hits-50, hits-90, hits-99, hits-N, not 'sd'"},
      {{"compare", "sword", "--vs", "goblin", "--figure", "hits-0"},
       "compare: --figure: figure 'hits-0': N of hits-N is a number above 0 and below 100"},
      {{"compare", "sword", "--figure", "expected"},
       "compare: --figure is the figure of the --vs table: give --vs too"},
      {{"compare", "sword", "--vs", "goblin", "--format", "svg"},
       "compare --vs: --format must be text, csv, json or markdown, not 'svg'"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(error);
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, 2);
    // Nothing may reach standard output: a fault is found before any part of a table is printed.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "damage-estimator: " + error + " (try --help)\n");
  }
}

}  // namespace
