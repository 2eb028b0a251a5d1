// `damage-estimator explain` as a user runs it: its text byte for byte for a
// weapon, a bow and a set-up that often does 0, every number it shows equal
// to the figure worked out here directly, the worth of a point equal to the
// difference of two compares, and its warnings.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "estimator/form_bonuses.h"
#include "figures/figure_text.h"
#include "figures/hit_figures.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"
#include "support/temporary_folder.h"

namespace {

// Runs `explain` and holds its output against three independent sources: stored transcripts, the
// estimator's own functions called in this process, and runs of `compare`. The texts here serve
// both as command line arguments and, through setUpOf, as input for the direct calculation, so the
// two sides work from the same set-up. Comparisons of numbers read from JSON are exact, with no
// tolerance. The later tests cover warnings, which go to standard error and leave the status at 0,
// and refused command lines, which give status 2.
const std::string sword = "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20";
const std::string longbow =
    "longbow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=12,blow=25,pierce=9";
// Strength 10 is below the required 20, so this set-up brings a negative strength bonus into the
// tests.
const std::string club = "club=weapon:str=10,min=2,max=9,req-str=20,ac=6,pierce=3";

Outcome run(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "explain");
  return runProgram(arguments, "", {"HOME=/nonexistent"});
}

::SetUp setUpOf(const std::string& text) {
  // The result is used without a look at error, so this helper is only for texts known to parse,
  // such as the three constants above.
  std::string error;
  return parseInlineSetUp(text, error)->setUp;
}

TEST(ExplainCommand, TextOfThreeSetUps) {
  const struct {
    std::vector<std::string> arguments;
    const char* golden;
  } cases[] = {
      {{sword, "--enemy-hp", "500"}, "explain_sword.txt"},
      {{longbow}, "explain_longbow.txt"},
      {{club}, "explain_club.txt"},
  };
  for (const auto& c : cases) {
    const Outcome out = run(c.arguments);
    EXPECT_EQ(out.status, 0) << out.err;
    // The whole output is compared, so a change of wording, spacing or rounding in explain needs
    // the transcript renewed as well.
    EXPECT_EQ(out.out, transcript(c.golden)) << c.golden;
  }
}

// Each number of the steps is the figure itself: the bonuses as the forms
// store them, the exact figures as compare shows them.
TEST(ExplainCommand, EveryNumberIsTheFigureWorkedOutDirectly) {
  // Comes before the first figure worked out in this process, because the comparisons below allow
  // no difference in rounding.
  establishFloatSettings();
  for (const std::string& text : {sword, longbow, club}) {
    SCOPED_TRACE(text);
    // The leading :: is needed: inside a test body the plain name SetUp finds the fixture's member
    // function, not the type.
    const ::SetUp s = setUpOf(text);
    const Outcome out = run({text, "--format", "json", "--enemy-hp", "500"});
    ASSERT_EQ(out.status, 0) << out.err;
    const auto json = nlohmann::json::parse(out.out);
    const Single bonus =
        formBonus(s[SetUpField::str], s[SetUpField::reqStr], strengthDivisor(s.mode));
    EXPECT_EQ(json["strength-bonus"].get<Single>(), bonus);
    // The agility bonus is looked up only for a bow, which longbow alone of the three set-ups is.
    if (s.mode == Mode::bow) {
      EXPECT_EQ(json["agility-bonus"].get<Single>(),
                formBonus(s[SetUpField::agi], s[SetUpField::reqAgi], agilityDivisor));
    }
    FigureRequest request;
    // Must be the same number as the --enemy-hp passed to the program, or the kill figures would
    // belong to different enemies.
    request.enemyHp = 500;
    std::string why;
    const HitFigures f = *hitFigures(s, request, why);
    EXPECT_EQ(json["damage"]["expected"].get<double>(), f.expected);
    EXPECT_EQ(json["damage"]["sd"].get<double>(), f.sd);
    EXPECT_EQ(json["damage"]["smallest"].get<Single>(), f.smallest);
    EXPECT_EQ(json["damage"]["largest"].get<Single>(), f.largest);
    EXPECT_EQ(json["damage"]["p50"].get<Single>(), f.p50);
    EXPECT_EQ(json["zero"]["chance"].get<double>(), f.zeroChance);
    // Both the kill figures and hits90 may be absent, so the JSON key is compared only when the
    // direct calculation yields a value.
    if (f.kill && f.kill->hits90) {
      EXPECT_EQ(json["kill"]["hits-90"].get<double>(), *f.kill->hits90);
    }
    // And the text shows them so.
    const std::string shown = run({text, "--enemy-hp", "500"}).out;
    // The text shows rounded or formatted values, so each one is put through formatting helpers
    // first and then searched for with the words around it.
    EXPECT_NE(shown.find("= " + valueText(bonus) + "\n"), std::string::npos);
    EXPECT_NE(shown.find("Expected damage = " + formatted("%.2f", f.expected)), std::string::npos);
    EXPECT_NE(shown.find("Chance of 0 = " + percentText(f.zeroChance)), std::string::npos);
    EXPECT_NE(shown.find("from " + valueText(f.smallest) + " to " + valueText(f.largest)),
              std::string::npos);
  }
}

// The worth of +1 and -1 is what two compares say, to the last bit.
TEST(ExplainCommand, WorthOfAPointIsTheDifferenceOfTwoCompares) {
  const Outcome out = run({sword, "--format", "json"});
  ASSERT_EQ(out.status, 0) << out.err;
  const auto json = nlohmann::json::parse(out.out);
  // Takes the exact expected damage of a single set-up from a run of its own, so the differences
  // below owe nothing to explain.
  auto expectedOf = [](const std::string& setUp) {
    const Outcome c = runProgram({"compare", setUp, "--format", "json"}, "", {"HOME=/nonexistent"});
    return nlohmann::json::parse(c.out)["set-ups"][0]["exact"]["expected"].get<double>();
  };
  const double base = expectedOf(sword);
  // Seven entries, as many as sword has fields. Three of them are recalculated below, and the rest
  // are passed over.
  ASSERT_EQ(json["worth"].size(), 7u);
  for (const auto& w : json["worth"]) {
    const std::string field = w["field"];
    if (field != "str" && field != "pierce" && field != "ac") continue;
    // These are the values written in sword and must be changed along with it, or the search below
    // finds nothing.
    const std::string at = "=" + std::string(field == "str"      ? "60"
                                             : field == "pierce" ? "20"
                                                                 : "30");
    const std::string more = field == "str" ? "61" : field == "pierce" ? "21" : "31";
    const std::string less = field == "str" ? "59" : field == "pierce" ? "19" : "29";
    std::string plus = sword;
    // Searching for name and value together avoids a wrong match: "str=60" cannot hit
    // "req-str=20". The six characters found become "str=61".
    plus.replace(plus.find(field + at), field.size() + at.size(), field + "=" + more);
    std::string minus = sword;
    minus.replace(minus.find(field + at), field.size() + at.size(), field + "=" + less);
    // Each worth is the new expected damage minus the base, so a loss appears as a negative
    // number, for the point taken away too.
    EXPECT_EQ(w["plus-one-expected"].get<double>(), expectedOf(plus) - base) << field;
    EXPECT_EQ(w["minus-one-expected"].get<double>(), expectedOf(minus) - base) << field;
  }
  EXPECT_EQ(json["worth"][0]["field"], "max");
  EXPECT_EQ(json["raise-first"], "max");
}

TEST(ExplainCommand, WarnsOfWhatIsProbablyNotMeant) {
  // Sets off three warnings at once: min 30 above max 10, the suffix on blow, and req-str 20 above
  // str 10. When the figures are compared with those of a plain blow=10, both outputs are taken
  // from the end of their first line, so that line may differ.
  const Outcome out = run({"weapon:str=10,min=30,max=10,req-str=20,blow=10%"});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.err,
            "damage-estimator: explain: warning: min (30) is above max (10): the damage is still "
            "rolled between them\n"
            "damage-estimator: explain: warning: blow: '10%' is read as 10: % marks a whole "
            "number, not a percentage\n"
            "damage-estimator: explain: warning: req-str (20) is above str (10): the strength "
            "bonus is negative and lowers every hit\n");
  // The warnings change no figure.
  EXPECT_EQ(out.out.substr(out.out.find('\n')),
            run({"weapon:str=10,min=30,max=10,req-str=20,blow=10"}).out.substr(out.out.find('\n')));
  // With min below max, no requirement and no suffix, nothing may be written to standard error.
  EXPECT_EQ(run({"weapon:str=10,min=3,max=10"}).err, "");
}

// A saved set-up and a what-if can carry the suffix too: a file's string
// value is read by the same number rule.
TEST(ExplainCommand, WarnsOfAPercentSuffixWhereverItIsWritten) {
  TemporaryFolder folder("explain-percent");
  ASSERT_TRUE(folder.made());
  // The value 10% has to be a quoted string, since TOML has no such number. The stream closes at
  // the end of the statement, before the program reads the file.
  std::ofstream(folder.path() / "sword.toml") << "mode = \"weapon\"\nmax = 20\nblow = \"10%\"\n";
  const std::string setUps = "--set-ups=" + folder.path().string();
  const std::string warning =
      "damage-estimator: explain: warning: blow: '10%' is read as 10: % marks a whole number, "
      "not a percentage\n";
  EXPECT_EQ(run({"sword", setUps}).err, warning);
  // A what-if on another field keeps the file's blow, and with it the warning. Writing blow anew,
  // as the next line does, removes the suffix and the warning.
  EXPECT_EQ(run({"sword,str=70", setUps}).err, warning);
  EXPECT_EQ(run({"sword,blow=10", setUps}).err, "");
  // Only the suffix in the what-if is reported, because blow=5 has replaced the file's 10%.
  const Outcome whatIf = run({"sword,blow=5,pierce=20%", setUps});
  EXPECT_EQ(whatIf.status, 0);
  EXPECT_EQ(whatIf.err,
            "damage-estimator: explain: warning: pierce: '20%' is read as 20: % marks a whole "
            "number, not a percentage\n");
}

TEST(ExplainCommand, BadCommandLinesAreOneLine) {
  // The cases are no set-up at all, a value that is not a number, a format explain does not offer,
  // and hit points of 0. The type is spelled out because nested braces alone give the loop no type
  // to deduce.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"weapon:min=x"},
                                             {"weapon:min=1", "--format", "csv"},
                                             {"weapon:min=1", "--enemy-hp", "0"}}) {
    const Outcome out = run(arguments);
    EXPECT_EQ(out.status, 2);
    // Counts line breaks instead of comparing text, so the wording may change as long as the error
    // stays on one line.
    EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << out.err;
  }
}

}  // namespace
