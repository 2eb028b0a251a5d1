// The table of set-ups by enemies: every cell the figures of that set-up
// against that enemy worked out alone, the best of each column by the one
// rule, the weighted score the weighted mean of the cells; and its printers
// reading that one table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "compare/compare_cells.h"
#include "compare/versus_evaluation.h"
#include "compare/versus_output.h"
#include "compare/versus_text_output.h"
#include "figures/best_of.h"
#include "numerics/float_settings.h"

namespace {

const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
const ::SetUp axe{Mode::weapon, {60, 0, 6, 40, 45, 0, 20, 20, 5}};
const ::SetUp bow{Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}};

// A record's figure as the double it holds (a Single widened exactly).
std::optional<double> held(const std::optional<RecordNumber>& v) {
  return v ? std::optional(v->value) : std::nullopt;
}

// Builds the three set-ups against three enemies that the tests start from; some change the
// request afterwards. The figure must be a name that versusFigureNamed knows, since its result is
// dereferenced without a look at error.
VersusRequest threeByThree(const char* figure, bool weighted) {
  VersusRequest request;
  request.setUps = {{"sword", sword}, {"axe", axe}, {"bow", bow}};
  request.enemies = {{"goblin", {10, 300}, std::nullopt},
                     {"troll", {40, 800}, std::nullopt},
                     {"ac=25,hp=400", {25, 400}, std::nullopt}};
  if (weighted) {
    // The weights add up to 100, so the test below normalises them by dividing by 100, giving 0.3,
    // 0.6 and 0.1. Unweighted requests keep nullopt in each enemy.
    const double weights[] = {30, 60, 10};
    for (std::size_t e = 0; e < 3; ++e) request.enemies[e].weight = weights[e];
  }
  std::string error;
  request.figure = *versusFigureNamed(figure, error);
  return request;
}

TEST(Versus, EveryCellIsTheFiguresOfThatSetUpAgainstThatEnemyAlone) {
  // The cells are compared with exact equality further down, so the float settings are put in
  // place before either side is worked out.
  establishFloatSettings();
  for (const char* figure :
       {"expected", "p5", "zero-chance", "hits-to-kill", "hits-90", "hits-95"}) {
    SCOPED_TRACE(figure);
    const VersusRequest request = threeByThree(figure, true);
    ASSERT_FALSE(versusRefusal(request));
    const VersusResult result = runVersus(request, nullptr, 2);
    ASSERT_EQ(result.failure, "");
    const VersusTable& table = result.table;
    for (std::size_t e = 0; e < 3; ++e) {
      const Enemy& enemy = request.enemies[e].enemy;
      std::vector<std::optional<double>> column;
      for (std::size_t s = 0; s < 3; ++s) {
        std::string why;
        // This is the second route to a cell: one set-up against one enemy, with no table
        // involved. It must ask for the same figures as the table does, hence versusFigureRequest.
        const auto alone = hitFigures(againstEnemy(request.setUps[s].setUp, enemy),
                                      versusFigureRequest(request, enemy), why);
        ASSERT_TRUE(alone) << why;
        // The whole map is built whichever figure is asked, so kill is dereferenced even for
        // expected or p5, and the request must bring kill figures each time. A figure inside kill
        // may still be missing, and then nullopt is compared with nullopt.
        const std::map<std::string, std::optional<double>> expected = {
            {"expected", alone->expected},      {"p5", alone->p5},
            {"zero-chance", alone->zeroChance}, {"hits-to-kill", alone->kill->hitsToKill},
            {"hits-90", alone->kill->hits90},   {"hits-95", alone->kill->hitsAsked},
        };
        // Any share between the fixed ones lies between their hits.
        if (alone->kill->hitsAsked) {
          EXPECT_GE(*alone->kill->hitsAsked, *alone->kill->hits90);
          EXPECT_LE(*alone->kill->hitsAsked, *alone->kill->hits99);
        }
        // The enemy index comes first and the set-up second. With three of each, swapped indices
        // would stay in range and read the wrong cell.
        EXPECT_EQ(held(table.recordValue(e, s, figure)), expected.at(figure)) << e << " " << s;
        EXPECT_EQ(held(table.recordValue(e, s, "sd")), alone->sd);
        column.push_back(table.column(e).values[s].ranked());
      }
      // The marks are worked out again from the ranked values, in the direction the column itself
      // gives. The result is one flag for each set-up, since a tie can mark several.
      const std::vector<bool> best = bestOf(column, table.column(e).better);
      for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(table.column(e).isBest(s), best[s]);
    }
    // The weighted mean of the cells, weights normalised; not known where
    // a cell is not (the bow never hurts the troll).
    for (std::size_t s = 0; s < 3; ++s) {
      std::optional<double> mean = 0;
      // The loop stops once mean is nullopt, which keeps the next round from dereferencing it.
      for (std::size_t e = 0; e < 3 && mean; ++e) {
        const std::optional<double> cell = held(table.recordValue(e, s, figure));
        mean =
            cell ? std::optional(*mean + *request.enemies[e].weight / 100 * *cell) : std::nullopt;
      }
      const CompareValue& score = table.score->values[s];
      ASSERT_EQ(score.known(), mean.has_value()) << s;
      if (mean) {
        // The tolerance is relative, because another order of additions and divisions can change
        // the last bits. For a mean of 20 it is 2e-11.
        EXPECT_NEAR(score.number, *mean, 1e-12 * std::fabs(*mean));
      }
    }
  }
}

TEST(Versus, TheMixNamesItsBestAndEveryPrinterReadsTheOneTable) {
  establishFloatSettings();
  const VersusRequest request = threeByThree("expected", true);
  const VersusResult result = runVersus(request, nullptr, 2);
  const VersusTable& table = result.table;
  const std::vector<std::size_t> best = table.bestForMix();
  // The checks below read best[0], so an empty list has to end the test here.
  ASSERT_EQ(best.size(), 1u);
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_LE(table.score->values[s].number, table.score->values[best[0]].number);
  }
  const std::string text = versusText(table, {});
  std::ostringstream line;
  // The expected line takes its number from cellText, so this checks that the printer agrees with
  // the table, not how a number is rounded.
  line << "For this mix: " << table.names[best[0]] << ", "
       << cellText(*table.score, table.score->values[best[0]]) << " expected damage a hit\n";
  EXPECT_TRUE(text.ends_with("\n" + line.str())) << text;
  EXPECT_TRUE(text.starts_with("Expected damage against each enemy\n\n")) << text;

  const nlohmann::json json =
      nlohmann::json::parse(versusOutput(result, OutputFormat::json, {{}, "1.0.0"}));
  // Three set-ups by three enemies give nine records. Index 4 is 1 * 3 + 1, the axe against the
  // troll whether the records run by enemy or by set-up.
  ASSERT_EQ(json["records"].size(), 9u);
  EXPECT_EQ(json["best-for-mix"][0], table.names[best[0]]);
  EXPECT_EQ(json["records"][4]["set-up"], "axe");
  EXPECT_EQ(json["records"][4]["enemy"], "troll");
  EXPECT_EQ(json["records"][4]["figure"].get<double>(), table.recordValue(1, 1, "expected")->value);
  // The score must come back from the JSON text as the same double, so it has to be written with
  // enough digits.
  EXPECT_EQ(json["scores"][2]["score"].get<double>(), table.score->values[2].number);

  const std::string markdown = versusOutput(result, OutputFormat::markdown, {});
  EXPECT_TRUE(markdown.starts_with("Expected damage against each enemy\n\n| ")) << markdown;
  EXPECT_TRUE(markdown.ends_with("\n\n" + line.str())) << markdown;
  EXPECT_NE(markdown.find("**" + cellText(*table.score, table.score->values[best[0]]) + "**"),
            std::string::npos)
      << markdown;

  const std::string csv = versusOutput(result, OutputFormat::csv, {});
  std::istringstream rows(csv);
  std::string header;
  std::getline(rows, header);
  // std::getline removes only the line feed, so the carriage return of the CRLF line end is still
  // in header.
  EXPECT_EQ(header,
            "set-up,mode,enemy,enemy-ac,enemy-hp,weight,expected,sd,smallest,largest,p5,p50,p95,"
            "zero-chance,hits-to-kill,hits-50,hits-90,hits-99,kill-bound,figure,score\r");
  int records = 0;
  for (std::string row; std::getline(rows, row);) ++records;
  EXPECT_EQ(records, 9);
  // This enemy's name holds a comma and must be quoted; without quotes it would split in two and
  // push 25, 400 and 10 one column to the right.
  EXPECT_NE(csv.find("\r\nbow,bow,\"ac=25,hp=400\",25,400,10,"), std::string::npos) << csv;
}

// Without weights there is no score; a set-up that never kills an enemy has
// no score for a kill figure, and the line says no set-up does.
TEST(Versus, WithoutWeightsNoScoreAndAMissingFigureNoBest) {
  establishFloatSettings();
  const VersusResult plain = runVersus(threeByThree("expected", false), nullptr, 2);
  EXPECT_FALSE(plain.table.score);
  EXPECT_EQ(bestForMixLine(plain.table), "");

  VersusRequest never = threeByThree("hits-to-kill", true);
  // A single set-up is enough here: its score needs a figure against every enemy, so one enemy it
  // cannot kill leaves the score unknown, whatever the weights.
  never.setUps = {{"stick", {Mode::weapon, {0, 0, 1, 1}}}};
  never.enemies[0].enemy.ac = 50;  // every hit of the stick stops at its armour
  const VersusResult result = runVersus(never, nullptr, 2);
  EXPECT_FALSE(result.table.score->values[0].known());
  EXPECT_EQ(bestForMixLine(result.table),
            "For this mix: no set-up has hits to kill against every enemy");

  // Level scores: all alike are all best.
  VersusRequest twins = threeByThree("expected", true);
  twins.setUps = {{"sword", sword}, {"twin", sword}};
  // Both set-ups have equal scores, so both indices are returned, in the order of the request.
  EXPECT_EQ(runVersus(twins, nullptr, 2).table.bestForMix(), (std::vector<std::size_t>{0, 1}));
}

}  // namespace
