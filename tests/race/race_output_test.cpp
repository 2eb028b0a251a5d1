// race's printers on a result laid down by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "race/csv_output.h"
#include "race/json_output.h"
#include "race/markdown_output.h"
#include "race/race_sentence.h"
#include "race/text_output.h"
#include "support/markdown_blocks.h"
#include "support/output_styles.h"

namespace {

// The result the tests start from; each gets its own copy, free to alter. The two wins and the tie
// add up to 1, and the accuracy, 0.0002, is the widest distance from a chance to its bounds, here
// the tie's. mace has both the higher chance and the fewer hits, so its cells are the ones to be
// marked as best. The last two members of each racer stay empty, which keeps the optional columns
// and keys out of the output.
RaceResult twoRacers() {
  RaceResult r;
  r.enemy.hitPoints = 500;
  r.racers = {{"mace", {Mode::weapon, {60, 0, 19, 29, 30, 0, 20, 20, 10}}, 27.34, {}, {}},
              {"halberd", {Mode::weapon, {60, 0, 8, 34, 45, 0, 20, 10, 25}}, 28.66, {}, {}}};
  r.figures.wins = {{0.583, 0.5829, 0.5831}, {0.302, 0.3019, 0.3021}};
  r.figures.tie = {0.115, 0.1148, 0.1152};
  r.figures.rounds = BoundedFigure{26.59, 26.589, 26.591};
  r.figures.accuracy = 0.0002;
  return r;
}

// The whole text is compared, so column widths and blank lines count too. In the plain style a
// star marks the best cell and stands outside the aligned digits. With bounds only 0.001 either
// side of 26.59, no "within" follows the rounds.
TEST(RaceText, TheTableTheRoundsTheAccuracyAndTheLine) {
  EXPECT_EQ(raceText(twoRacers(), TextStyle{}),
            "First to kill an enemy of 500 hit points, one hit each a round\n"
            "\n"
            "                Kills first  Hits to kill\n"
            "  mace                58.3%*        27.34*\n"
            "  halberd             30.2%         28.66\n"
            "  Tie                 11.5%\n"
            "\n"
            "Rounds until the first kill: 26.59\n"
            "Chances within 0.02 percentage points.\n"
            "\n"
            "mace kills a 500-hit-point enemy first in 58.3% of fights, halberd in 30.2%, a tie "
            "in 11.5%\n");
}

TEST(RaceText, BoldNeverLongNamesAndNoLineForThree) {
  RaceResult r = twoRacers();
  r.racers[1].name = std::string(40, 'h');
  r.racers[1].hitsToKill = std::nullopt;
  r.racers.push_back(r.racers[0]);
  // Wins run parallel to the racers, so the added racer needs an entry. Its chance of 0 leaves the
  // first mace the best.
  r.figures.wins.push_back({0, 0, 0});
  // The farther bound is the one shown: 26.7 - 26.59 = 0.11, against 0.001 on the low side.
  r.figures.rounds->high = 26.7;
  TextStyle bold;
  bold.marks = xtermStyle();
  const std::string text = raceText(r, bold);
  // The escape sequences must hug the cell's text, with no padding inside the bold.
  EXPECT_NE(text.find("\x1b[1m58.3%\x1b(B\x1b[m"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(31, 'h') + "~"), std::string::npos) << "cut to 32 columns";
  EXPECT_NE(text.find("never"), std::string::npos);
  EXPECT_NE(text.find("Rounds until the first kill: 26.59 (within 0.11)\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("kills a 500"), std::string::npos) << "no line for three";
  EXPECT_FALSE(raceSentence(r));
}

TEST(RaceText, NobodyEverKills) {
  RaceResult r = twoRacers();
  // Fresh figures carry no rounds, and the wins have to be filled again, one entry per racer.
  r.figures = RaceFigures{};
  r.figures.wins = {{}, {}};
  for (Racer& racer : r.racers) racer.hitsToKill = std::nullopt;
  const std::string text = raceText(r, TextStyle{});
  EXPECT_NE(text.find("No set-up ever kills: no hit of any does damage.\n"), std::string::npos);
  EXPECT_NE(text.find("neither mace nor halberd ever kills a 500-hit-point enemy\n"),
            std::string::npos)
      << text;
}

// The line says whom they kill: an enemy by its name, else by its hit points
// with the article they are said with.
TEST(RaceText, TheLineNamesTheEnemy) {
  struct Case {
    double hitPoints;
    const char* name;
    const char* killed;
  };
  // The article follows the number as spoken, not its first digits: 11 and 18000 (eighteen
  // thousand) take "an", yet 110 and 1100 take "a". A named enemy gets no article, and its hit
  // points follow in brackets.
  const Case cases[] = {
      {500, "", "a 500-hit-point enemy"},      {800, "", "an 800-hit-point enemy"},
      {8.5, "", "an 8.5-hit-point enemy"},     {11, "", "an 11-hit-point enemy"},
      {18000, "", "an 18000-hit-point enemy"}, {110, "", "a 110-hit-point enemy"},
      {1100, "", "a 1100-hit-point enemy"},    {500, "troll", "troll (500 hit points)"},
  };
  for (const Case& c : cases) {
    RaceResult r = twoRacers();
    r.enemy.hitPoints = c.hitPoints;
    r.enemy.name = c.name;
    // A missing sentence becomes an empty string here, so the case fails with a readable
    // difference and the loop goes on.
    EXPECT_EQ(raceSentence(r).value_or(""), std::string("mace kills ") + c.killed +
                                                " first in 58.3% of fights, halberd in 30.2%, "
                                                "a tie in 11.5%");
  }
  // The enemy of --enemy heads the text, its armour class in place of theirs.
  RaceResult r = twoRacers();
  // The heading takes the replaced armour classes from this list, not from the racers: halberd's
  // own is 20 as well, but it is not listed and so not named.
  r.enemy = {.name = "troll", .ac = 40, .hitPoints = 500, .replaced = {{"mace", 20}}};
  const std::string text = raceText(r, TextStyle{});
  // Everything before the table's title, including the blank line that parts the two.
  EXPECT_EQ(text.substr(0, text.find("First")),
            "Against troll: armour class 40, 500 hit points\n"
            "Armour class 40 in place of the set-ups' own: mace 20\n\n");
}

// The Markdown as a reader's page shows it: the cells of the text, the best
// in bold, the lines under the table as paragraphs.
TEST(RaceMarkdown, TheTableAndTheLines) {
  RaceResult r = twoRacers();
  // Brings out the word "never" in the cell and, with it, the paragraph that explains it.
  r.racers[1].hitsToKill = std::nullopt;
  const ParsedMarkdown parsed = parseMarkdown(raceMarkdown(r));
  // Ends the test if there is no table, since the checks below index the first one.
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_EQ(cellTexts(parsed.tables[0]),
            (std::vector<std::vector<std::string>>{{"", "Kills first", "Hits to kill"},
                                                   {"mace", "58.3%", "27.34"},
                                                   {"halberd", "30.2%", "never"},
                                                   {"Tie", "11.5%", ""}}));
  // Row 0 is the header, so row 1 is mace and row 2 halberd; column 1 holds the chance.
  EXPECT_TRUE(parsed.tables[0].rows[1][1].strong);
  EXPECT_FALSE(parsed.tables[0].rows[2][1].strong);
  // Compared as one list, so an extra, missing or reordered paragraph fails.
  EXPECT_EQ(parsed.paragraphs,
            (std::vector<std::string>{
                "First to kill an enemy of 500 hit points, one hit each a round",
                "Rounds until the first kill: 26.59", "Chances within 0.02 percentage points.",
                "never: no hit does damage, so the enemy is never killed",
                "mace kills a 500-hit-point enemy first in 58.3% of fights, halberd in 30.2%, a "
                "tie in 11.5%"}));
}

// The argument is a fraction: 0.000171 is 0.0171 percentage points, which becomes 0.018 at two
// significant digits. Rounding up keeps the stated bound from being narrower than the real one,
// while 0.02 and 1.3 need no rounding and must stay as they are.
TEST(RaceText, AccuracyInPercentagePoints) {
  EXPECT_EQ(accuracyText(0), "exact");
  EXPECT_EQ(accuracyText(0.0002), "within 0.02 percentage points");
  EXPECT_EQ(accuracyText(0.000171), "within 0.018 percentage points") << "rounded up";
  EXPECT_EQ(accuracyText(0.013), "within 1.3 percentage points");
}

// The comma in the name forces quotes round that field, and records end in CR LF. In weapon mode
// the 0 held for agi and req-agi comes out as an empty field. The tie belongs to no set-up, so its
// eleven fields from name to pierce are empty, as is hits-to-kill, while enemy-hp, rounds and
// accuracy repeat in each record.
TEST(RaceCsv, ARecordPerSetUpAndOneForTheTie) {
  RaceResult r = twoRacers();
  r.racers[0].name = "mace, heavy";
  EXPECT_EQ(raceCsv(r),
            "kind,name,mode,str,agi,min,max,req-str,req-agi,ac,blow,pierce,chance,chance-low,"
            "chance-high,hits-to-kill,enemy-hp,rounds,accuracy\r\n"
            "set-up,\"mace, heavy\",weapon,60,,19,29,30,,20,20,10,0.583,0.5829,0.5831,27.34,500,"
            "26.59,2e-04\r\n"
            "set-up,halberd,weapon,60,,8,34,45,,20,10,25,0.302,0.3019,0.3021,28.66,500,26.59,"
            "2e-04\r\n"
            "tie,,,,,,,,,,,,0.115,0.1148,0.1152,,500,26.59,2e-04\r\n");
  r.racers[0].expected = 18.65;
  // The numbers are written in the order held: 1000 runs, 0 overflows, then lowest, p5, p95 and
  // highest.
  r.racers[0].spread = GameSpread{1000, 0, 18, 18, 20, 20};
  r.racers[1].spread = GameSpread{1000, 0, 20, 20, 22, 23};
  const std::string spread = raceCsv(r);
  EXPECT_NE(
      spread.find(",accuracy,expected,game-spread-runs,game-spread-overflows,"
                  "game-spread-lowest,game-spread-p5,game-spread-p95,game-spread-highest\r\n"),
      std::string::npos)
      << spread;
  EXPECT_NE(spread.find(",2e-04,18.65,1000,0,18,18,20,20\r\n"), std::string::npos) << spread;
  // Seven empty fields keep the tie's record as long as the widened header.
  EXPECT_NE(spread.find("tie,,,,,,,,,,,,0.115,0.1148,0.1152,,500,26.59,2e-04,,,,,,,\r\n"),
            std::string::npos)
      << spread;
}

TEST(RaceJson, ShapeBoundsAndTheLine) {
  // Parsing leaves layout and key order free, but numbers must be printed with enough digits to
  // read back as the very same double.
  const auto json = nlohmann::json::parse(raceJson(twoRacers(), "1.0.0"));
  EXPECT_EQ(json["enemy-hp"], 500);
  // Indexing a const JSON array past its end is undefined, so the size is settled first.
  ASSERT_EQ(json["set-ups"].size(), 2u);
  EXPECT_EQ(json["set-ups"][0]["name"], "mace");
  EXPECT_EQ(json["set-ups"][0]["fields"]["req-str"], 30);
  EXPECT_EQ(json["set-ups"][0]["wins"]["low"], 0.5829);
  EXPECT_EQ(json["set-ups"][1]["hits-to-kill"], 28.66);
  EXPECT_FALSE(json["set-ups"][0].contains("game-spread")) << "only when worked out";
  EXPECT_EQ(json["tie"]["chance"], 0.115);
  EXPECT_EQ(json["rounds"]["expected"], 26.59);
  EXPECT_EQ(json["accuracy"], 0.0002);
  EXPECT_EQ(json["sentence"],
            "mace kills a 500-hit-point enemy first in 58.3% of fights, halberd in 30.2%, a tie in "
            "11.5%");
}

}  // namespace
