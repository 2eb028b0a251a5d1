// `damage-estimator compare` as a user runs it, under a frozen clock: its
// outputs byte for byte with the files in data/, every figure read back
// against the figures worked out here directly, and its picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "e2e/support/program_run.h"
#include "figures/figures_cost.h"
#include "figures/game_estimate.h"
#include "figures/game_spread.h"
#include "figures/hit_figures.h"
#include "numerics/clock_seconds.h"
#include "numerics/float_settings.h"
#include "support/temporary_folder.h"

namespace {

// Runs the built program as a child process and checks what it prints, mostly on two set-ups kept
// in two forms: as argument text for the program and as values for the figure functions called
// directly in this process. Both forms must hold the same numbers, and the enemy's hit points and
// the frozen clock must agree as well, because the two sides are compared without tolerance. The
// program's text, CSV and JSON are then either matched with stored files or parsed back and held
// against the directly computed figures.
const std::string swordArgument =
    "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20";
const std::string longbowArgument =
    "longbow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=12,blow=25,pierce=9";

// The numbers stand in field order: str, agi, min, max, req-str, req-agi, ac, blow, pierce. A
// weapon has no agility fields, so the two zeros here have no counterpart in swordArgument.
const ::SetUp sword{Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}};
const ::SetUp longbow{Mode::bow, {55, 70, 8, 19, 30, 40, 12, 25, 9}};

// The reading the program takes at every draw under the frozen clock.
class FrozenClock final : public TimeOfDay {
 public:
  Single clockSeconds() override {
    // This is 12:34:56.78 as hundredths of a second since midnight: 45296 whole seconds, times
    // 100, plus 78, gives 4529678. The program under test must be frozen at the same reading, or
    // the game estimates compared below differ.
    return secondsFromHundredths(((12 * 60 + 34) * 60 + 56) * 100 + 78);
  }
};

// A home with no saved set-ups, as a user's would be.
const std::string& emptyHome() {
  // Both statics are set up on the first call and last for the rest of the process, so every run
  // shares one folder and the returned reference stays valid. The path is taken from the folder,
  // so the folder has to come first.
  static const TemporaryFolder home("compare-home");
  static const std::string path = home.string();
  return path;
}

// Takes the arguments without the subcommand and puts it in front, so a list that already begins
// with "compare" must go to runProgram directly. HOME is added to whatever the caller gives, which
// keeps set-ups saved by the person running the tests out of the results.
Outcome compare(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
  arguments.insert(arguments.begin(), "compare");
  environment.push_back("HOME=" + emptyHome());
  return runProgram(arguments, "", std::move(environment));
}

// The reference run shared by the stored files, the CSV and JSON checks and the --output check.
// Its order of set-ups and its 1000 hit points are repeated in expectedFigures, and the two must
// be changed together.
Outcome compareTwo(const std::string& format) {
  return compare({swordArgument, longbowArgument, "--enemy-hp", "1000", "--format", format});
}

// The directly computed side of the comparison for one set-up. The game estimate depends on the
// clock as well as the set-up, while the spread is worked out from the set-up alone.
struct Expected {
  ::SetUp setUp;
  GameEstimate game;
  HitFigures exact;
  GameSpread spread;
};

std::vector<Expected> expectedFigures() {
  // This comes before any figure is worked out: the tests ask for equal values, not near ones, so
  // the arithmetic here has to run under its settings from the first calculation on.
  establishFloatSettings();
  std::vector<Expected> out;
  for (const ::SetUp& s : {sword, longbow}) {
    FrozenClock clock;
    std::string why;
    // As compare asks for them: the two set-ups' kill figures in turn.
    const auto exact = hitFigures(s, {.enemyHp = 1000, .killMemory = killMemoryInTurn(2)}, why);
    EXPECT_TRUE(exact) << why;
    // An entry is added even when the exact figures were refused, so entry i still belongs to
    // set-up i. The refusal itself has already been recorded as a failure, with its reason.
    out.push_back({s, gameEstimate(s, clock), exact.value_or(HitFigures{}), gameSpread(s)});
  }
  return out;
}

TEST(CompareCommand, GoldenOutputsUnderAFrozenClock) {
  for (const char* format : {"text", "csv", "json"}) {
    SCOPED_TRACE(format);
    const Outcome run = compareTwo(format);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Wrapping "text" in a std::string makes this a comparison of characters, where two plain
    // literals would compare as pointers. Only the text format has a file ending that differs from
    // its name.
    const std::string file =
        std::string("compare_two.") + (format == std::string("text") ? "txt" : format);
    // Compared byte for byte, line ends included, so a change of wording or column width needs the
    // stored file changed too. compare_two.txt is also the expected output of the test with a
    // saved sword.
    EXPECT_EQ(run.out, transcript(file));
  }
}

// RFC 4180 records: quoted fields may hold commas, quotes and line ends.
std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
  // Starts with one record holding one empty field, so back().back() has a target from the first
  // character on. Empty text therefore comes back as one record with one empty field, not as no
  // records.
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one, and the extra step skips its second half. A
      // single quote ends the quoted part instead. This check has to come first: \"say
      // \"\"hi\"\"\" would otherwise lose its inner quotes.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        records.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        records.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // The new field is begun at the comma, not at its first character, so a record ending in a
      // comma still gets its empty last field. The check for a missing vs-baseline relies on that.
      records.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      // A further record is begun only if text follows, so the line end after the last row adds no
      // empty one: a header and two set-ups give three records. A CR or LF on its own is kept as
      // part of the field.
      if (i + 1 < text.size()) records.emplace_back(1);
    } else {
      records.back().back() += c;
    }
  }
  return records;
}

double number(const std::string& field) {
  char* end = nullptr;
  const double v = std::strtod(field.c_str(), &end);
  // The whole field must be used up by the number, so "12x" fails. An empty field passes and reads
  // as 0, which is why columns expected to be blank are compared as text instead.
  EXPECT_EQ(end, field.c_str() + field.size()) << field;
  return v;
}

TEST(CompareCommand, CsvReadBackFieldByField) {
  const Outcome run = compareTwo("csv");
  const auto records = csvRecords(run.out);
  ASSERT_EQ(records.size(), 3u);
  const std::vector<std::string> header = records[0];
  // Finds a column by its heading, so these checks don't depend on the order of columns. An
  // unknown heading is recorded as a failure and gives an empty string.
  auto field = [&](std::size_t row, const std::string& column) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == column) return records[row].at(i);
    }
    ADD_FAILURE() << "no column " << column;
    return std::string();
  };
  const std::vector<Expected> expected = expectedFigures();
  const std::vector<std::string> names{"sword", "longbow"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Expected& e = expected[i];
    const std::size_t row = i + 1;
    EXPECT_EQ(records[row].size(), header.size());
    EXPECT_EQ(field(row, "name"), names[i]);
    EXPECT_EQ(field(row, "mode"), e.setUp.mode == Mode::bow ? "bow" : "weapon");
    // CSV has a column for each field of either mode, and one the mode lacks must be blank. For
    // the sword agi and req-agi are blank, although its value form holds 0 for them.
    for (int f = 0; f < setUpFieldCount; ++f) {
      const auto which = static_cast<SetUpField>(f);
      const std::string text = field(row, std::string(fieldName(which)));
      if (modeHasField(e.setUp.mode, which)) {
        // The text is read as a double and then narrowed, because the figure is a Single: 0.1 read
        // as a double is not equal to 0.1f widened, but the two agree once both are Singles.
        // Figures held as doubles, such as the expected damage, are compared without the cast.
        EXPECT_EQ(static_cast<Single>(number(text)), e.setUp[which]) << fieldName(which);
      } else {
        EXPECT_EQ(text, "") << fieldName(which);
      }
    }
    EXPECT_EQ(number(field(row, "game-average")), e.game.average);
    EXPECT_EQ(static_cast<Single>(number(field(row, "game-largest"))), *e.game.largest);
    EXPECT_EQ(static_cast<Single>(number(field(row, "game-smallest"))), *e.game.smallest);
    EXPECT_EQ(field(row, "game-overflow"), "");
    EXPECT_EQ(number(field(row, "game-spread-runs")), e.spread.runs);
    EXPECT_EQ(number(field(row, "game-spread-p5")), *e.spread.low);
    EXPECT_EQ(number(field(row, "game-spread-p95")), *e.spread.high);
    EXPECT_EQ(number(field(row, "expected")), e.exact.expected);
    EXPECT_EQ(number(field(row, "sd")), e.exact.sd);
    EXPECT_EQ(static_cast<Single>(number(field(row, "smallest"))), e.exact.smallest);
    EXPECT_EQ(static_cast<Single>(number(field(row, "largest"))), e.exact.largest);
    EXPECT_EQ(static_cast<Single>(number(field(row, "p5"))), e.exact.p5);
    EXPECT_EQ(static_cast<Single>(number(field(row, "p50"))), e.exact.p50);
    EXPECT_EQ(static_cast<Single>(number(field(row, "p95"))), e.exact.p95);
    EXPECT_EQ(number(field(row, "zero-chance")), e.exact.zeroChance);
    EXPECT_EQ(number(field(row, "hits-to-kill")), *e.exact.kill->hitsToKill);
    EXPECT_EQ(number(field(row, "hits-50")), *e.exact.kill->hits50);
    EXPECT_EQ(number(field(row, "hits-90")), *e.exact.kill->hits90);
    EXPECT_EQ(number(field(row, "hits-99")), *e.exact.kill->hits99);
    const double first = expected[0].exact.expected;
    // Written with the operations in this order because the comparison is exact: multiplying by
    // 100 before dividing could round the last digit differently. For the sword's own row it comes
    // to exactly 0.
    EXPECT_EQ(number(field(row, "vs-baseline")), (e.exact.expected - first) / first * 100);
  }
}

// A first set-up whose armour stops every hit does 0 damage: against it no
// other has a percentage, in any format.
TEST(CompareCommand, NoPercentageAgainstAFirstSetUpOfNoDamage) {
  // Damage of 1 to 2 against an armour of 100 leaves nothing, and a percentage of 0 would be a
  // division by zero. The first set-up's own cell is blank too, though it would otherwise read 0.
  const std::vector<std::string> setUps = {"stopped=weapon:min=1,max=2,ac=100",
                                           "sword=weapon:min=10,max=20"};
  const Outcome text = compare(setUps);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nvs first                n/a       n/a\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\nn/a: stopped does no damage to compare with\n"), std::string::npos)
      << text.out;

  std::vector<std::string> csv = setUps;
  csv.insert(csv.end(), {"--format", "csv"});
  const auto records = csvRecords(compare(csv).out);
  ASSERT_EQ(records.size(), 3u);
  // Makes sure that the last column is the percentage before the rows below are read with back().
  ASSERT_EQ(records[0].back(), "vs-baseline");
  EXPECT_EQ(records[1].back(), "");
  EXPECT_EQ(records[2].back(), "");

  std::vector<std::string> json = setUps;
  json.insert(json.end(), {"--format", "json"});
  const nlohmann::json parsed = nlohmann::json::parse(compare(json).out);
  for (const auto& setUp : parsed["set-ups"]) EXPECT_TRUE(setUp["vs-baseline"].is_null()) << setUp;
}

TEST(CompareCommand, JsonParsedBackAgainstTheFiguresWorkedOutDirectly) {
  const Outcome run = compareTwo("json");
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["program"], "damage-estimator");
  EXPECT_EQ(json["enemy-hp"], 1000);
  const std::vector<Expected> expected = expectedFigures();
  ASSERT_EQ(json["set-ups"].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const auto& entry = json["set-ups"][i];
    SCOPED_TRACE(entry["name"].get<std::string>());
    // JSON leaves out the fields a mode lacks, where CSV keeps them as blank columns, so the count
    // is checked as well as each value. An agility entry on the sword would fail here.
    ASSERT_EQ(entry["fields"].size(), fieldsOf(e.setUp.mode).size());
    for (SetUpField f : fieldsOf(e.setUp.mode)) {
      EXPECT_EQ(entry["fields"][std::string(fieldName(f))].get<Single>(), e.setUp[f]);
    }
    EXPECT_EQ(entry["game"]["game-average"].get<int>(), e.game.average);
    EXPECT_EQ(entry["game"]["game-largest"].get<Single>(), *e.game.largest);
    EXPECT_EQ(entry["game"]["game-smallest"].get<Single>(), *e.game.smallest);
    EXPECT_TRUE(entry["game"]["game-overflow"].is_null());
    // The spread's lowest and highest results are checked here; the CSV test looks only at its
    // runs, p5 and p95.
    const auto& spread = entry["game"]["game-spread"];
    EXPECT_EQ(spread["runs"], e.spread.runs);
    EXPECT_EQ(spread["lowest"], *e.spread.lowest);
    EXPECT_EQ(spread["p5"], *e.spread.low);
    EXPECT_EQ(spread["p95"], *e.spread.high);
    EXPECT_EQ(spread["highest"], *e.spread.highest);
    const auto& x = entry["exact"];
    EXPECT_EQ(x["expected"].get<double>(), e.exact.expected);
    EXPECT_EQ(x["sd"].get<double>(), e.exact.sd);
    EXPECT_EQ(x["smallest"].get<Single>(), e.exact.smallest);
    EXPECT_EQ(x["largest"].get<Single>(), e.exact.largest);
    EXPECT_EQ(x["p5"].get<Single>(), e.exact.p5);
    EXPECT_EQ(x["p50"].get<Single>(), e.exact.p50);
    EXPECT_EQ(x["p95"].get<Single>(), e.exact.p95);
    EXPECT_EQ(x["zero-chance"].get<double>(), e.exact.zeroChance);
    const auto& k = entry["kill"];
    EXPECT_EQ(k["hits-to-kill"].get<double>(), *e.exact.kill->hitsToKill);
    EXPECT_EQ(k["hits-50"].get<int>(), *e.exact.kill->hits50);
    EXPECT_EQ(k["hits-90"].get<int>(), *e.exact.kill->hits90);
    EXPECT_EQ(k["hits-99"].get<int>(), *e.exact.kill->hits99);
  }
  EXPECT_EQ(json["baseline"], "sword");
  EXPECT_EQ(json["set-ups"][0]["vs-baseline"].get<double>(), 0);
}

// --baseline: the last row compares with the named set-up, in every format.
TEST(CompareCommand, TheBaselineNamedBySetUp) {
  const Outcome json =
      compare({swordArgument, longbowArgument, "--baseline", "longbow", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["baseline"], "longbow");
  EXPECT_EQ(parsed["set-ups"][1]["vs-baseline"], 0);
  const double sword = parsed["set-ups"][0]["exact"]["expected"].get<double>();
  const double longbow = parsed["set-ups"][1]["exact"]["expected"].get<double>();
  // The baseline is the second set-up here, so it is the first row that carries the percentage.
  // The locals sword and longbow are expected damages and hide the set-ups of the same names.
  EXPECT_EQ(parsed["set-ups"][0]["vs-baseline"].get<double>(), (sword - longbow) / longbow * 100);
  // The same option in its "=" form. The star goes to the longbow's own 0.0%, because the sword's
  // -44.2% is the lower of the two.
  const Outcome text = compare({swordArgument, longbowArgument, "--baseline=longbow"});
  EXPECT_NE(text.out.find("\nvs longbow           -44.2%      0.0%*\n"), std::string::npos)
      << text.out;
  const Outcome unknown = compare({swordArgument, longbowArgument, "--baseline", "longbw"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "damage-estimator: compare: --baseline 'longbw' is none of the set-ups (did you mean "
            "longbow?) (try --help)\n");
}

TEST(CompareCommand, OutputFileHoldsWhatStandardOutputWould) {
  const TemporaryFolder folder("compare");
  const std::string path = folder.string() + "/figures.json";
  const Outcome run = compare(
      {swordArgument, longbowArgument, "--enemy-hp", "1000", "--format", "json", "--output", path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  // The reference comes from a second run of the program, which can match byte for byte because
  // the frozen clock gives both runs the same draws.
  EXPECT_EQ(readFile(path), compareTwo("json").out);
  // A folder is never replaced; the failure is one line, status 1.
  const Outcome refused = compare({"weapon:", "--output", folder.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.find("damage-estimator: compare: "), 0u) << refused.err;
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1);
}

// The dialogue answered with --save-as, then compared by that name: the same
// game estimate under the same frozen clock.
TEST(CompareCommand, SavedFromTheDialogueGivesTheDialoguesEstimate) {
  const TemporaryFolder folder("compare");
  // The dialogue saves to this folder and compare reads from it, both by way of the variable. The
  // second run also gets the empty HOME, so the name has to be found here.
  const std::vector<std::string> environment{"DAMAGE_ESTIMATOR_SET_UPS=" + folder.string()};
  const Outcome dialogue =
      runProgram({"--save-as", "sword"},
                 answers({"w", "60", "10", "25", "20", "30", "10", "20", "e"}), environment);
  ASSERT_EQ(dialogue.status, 0) << dialogue.err;
  // Gives what stands between a label and the next CR LF, the dialogue's line end. Spaces around
  // the number are kept, and the comparisons below count on them.
  auto after = [&](const std::string& label) {
    const std::size_t at = dialogue.out.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    const std::size_t from = at + label.size();
    return dialogue.out.substr(from, dialogue.out.find("\r\n", from) - from);
  };
  const std::string average = after("Your average damage will be: ");
  const std::string largest = after("Your maximum damage will be ");
  // Unlike the other two labels this one stops right after "be", so a space that follows it is
  // part of the text compared.
  const std::string smallest = after("Your minimum damage will be");

  const Outcome run = compare({"sword", "--format", "json"}, environment);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto game = nlohmann::json::parse(run.out)["set-ups"][0]["game"];
  // The JSON number is turned back into the dialogue's way of writing numbers, plus the space
  // printed after it, and the two are compared as text. This also shows that nothing the dialogue
  // displays was lost on the way through JSON.
  EXPECT_EQ(formatInteger16(game["game-average"].get<Integer16>()) + " ", average);
  EXPECT_EQ(formatSingle(game["game-largest"].get<Single>()) + " ", largest);
  EXPECT_EQ(formatSingle(game["game-smallest"].get<Single>()) + " ", smallest);
  EXPECT_EQ(nlohmann::json::parse(run.out)["set-ups"][0]["name"], "sword");
}

// Labels as typed: quoted in CSV where they need it, aligned by characters
// in text.
TEST(CompareCommand, LabelsWithQuotesAndAccents) {
  // The last letter is a literal of its own because a hex escape takes in as many hex digits as
  // follow: written together, \xA9e would be read as one oversized character. The p after the
  // first escape is no hex digit and needs no such split.
  const char* epee =
      "\xC3\xA9p\xC3\xA9"
      "e";
  const std::vector<std::string> setUps{"say \"hi\"=weapon:min=1,max=2",
                                        std::string(epee) + "=weapon:min=3,max=4"};
  std::vector<std::string> csv = setUps;
  csv.insert(csv.end(), {"--format", "csv"});
  const std::string csvText = compare(csv).out;
  const auto records = csvRecords(csvText);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][0], "say \"hi\"");
  EXPECT_EQ(records[2][0], epee);
  // Looks at the raw text, since csvRecords undoes the quoting. The label's 8 characters become 12
  // with its two quotes doubled and a pair around them, and the comma makes 13.
  EXPECT_EQ(csvText.substr(csvText.find("\r\n") + 2, 13), "\"say \"\"hi\"\"\",");
  const Outcome text = compare(setUps);
  // The second column is ten wide: six spaces and the four characters of the label. Those four
  // take six bytes in UTF-8, so padding by bytes would leave only four spaces and pull the heading
  // out of line with its figures.
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
            std::string(19, ' ') + "say \"hi\"" + std::string(6, ' ') + epee);
}

// A label is cut by the columns it takes: sixteen emoji (two columns each)
// beside three more set-ups keep to the thirty columns left for them, and
// the columns after them stay in line.
TEST(CompareCommand, LabelsCutByTheirWidthOnTheTerminal) {
  std::string bows;
  for (int i = 0; i < 16; ++i) bows += "\xF0\x9F\x8F\xB9";  // U+1F3F9
  const Outcome text = compare(
      {bows + "=weapon:min=1,max=2", "b=weapon:min=3,max=4", "c=weapon:max=5", "d=weapon:max=6"});
  // Fourteen emoji take 28 columns and the "~" one more, 29 of the 30; a fifteenth would leave no
  // room for the mark. One of the twenty leading spaces fills the column left over. Each emoji is
  // four bytes, hence 14 * 4 in the substring.
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
            std::string(20, ' ') + bows.substr(0, 14 * 4) + "~" + std::string(9, ' ') + "b" +
                std::string(9, ' ') + "c" + std::string(9, ' ') + "d");
}

// The dialogue's Overflow at the average is one of compare's results: the
// run's extremes are still there.
TEST(CompareCommand, OverflowAtTheAverageIsShownNotFatal) {
  // The game's average is a 16-bit integer, which ends at 32767, so 40000 cannot be held. The
  // largest result is a Single and is still given, as 40400 in the JSON below.
  const Outcome text = compare({"weapon:min=40000,max=40000", "weapon:min=10,max=10"});
  EXPECT_EQ(text.status, 0) << text.err;
  // An average too large for the game is above the other one.
  EXPECT_NE(text.out.find("  Game average     Overflow*       10\n"), std::string::npos)
      << text.out;
  const auto json =
      nlohmann::json::parse(compare({"weapon:min=40000,max=40000", "--format", "json"}).out);
  const auto& game = json["set-ups"][0]["game"];
  // The average is null, not a number that could be mistaken for a result, and game-overflow names
  // the figure that overflowed.
  EXPECT_TRUE(game["game-average"].is_null());
  EXPECT_EQ(game["game-largest"], 40400);
  EXPECT_EQ(game["game-overflow"], "average");
}

// What can be given is given: values beyond the exact figures still have
// the game's estimate with its Overflow, the reason said under the table; a
// hit of one outcome has its figures exactly however large (both once
// refused the whole compare from about 1e16 up).
TEST(CompareCommand, ValuesBeyondTheExactFiguresStillShowTheGamesEstimate) {
  const Outcome text =
      compare({"weapon:min=10,max=25", "huge=weapon:max=1e20", "--enemy-hp", "1000"});
  // One set-up without exact figures doesn't fail the run: its cell shows "-", and the star goes
  // to the best of the figures that are known.
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("  Game average           18      Overflow*\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Expected damage     17.67*            -\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\nhuge: its values are too large or have too many rolls for the exact "
                          "figures\n"),
            std::string::npos)
      << text.out;
  const auto json = nlohmann::json::parse(
      compare({"huge=weapon:max=1e20", "one=weapon:min=1e20,max=1e20", "--format", "json"}).out);
  EXPECT_EQ(json["set-ups"][0]["game"]["game-overflow"], "average");
  EXPECT_TRUE(json["set-ups"][0]["exact"]["expected"].is_null());
  // The expected value is written as a Single and then widened, because the hit's damage is
  // rounded to a Single: the double 1.01e20 is a slightly different number. With min equal to max
  // there is one outcome, hence a deviation of exactly 0.
  EXPECT_EQ(json["set-ups"][1]["exact"]["expected"].get<double>(), static_cast<double>(1.01e20f));
  EXPECT_EQ(json["set-ups"][1]["exact"]["sd"], 0);
}

// Options as the dialogue takes them: "=" values, "+" hit points, the last
// of a repeated option, "--" before the set-ups.
TEST(CompareCommand, OptionsAsTheDialogueTakesThem) {
  const std::string csv = compare({"weapon:min=1,max=5", "--format=csv", "--enemy-hp=+50"}).out;
  const auto records = csvRecords(csv);
  ASSERT_EQ(records.size(), 2u) << csv;
  // Fixes the column's place, the thirtieth counting from one, where the other CSV checks go by
  // heading. A column added before it shows up here.
  EXPECT_EQ(records[0][29], "hits-to-kill");
  const Outcome last = compare({"weapon:", "--format", "csv", "--format", "json"});
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.out.substr(0, 1), "{");
  const Outcome ended = compare({"--format", "csv", "--", "weapon:"});
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out.substr(0, 10), "name,mode,");
}

// Saved set-ups by name from --set-ups DIR, beside an inline one; an
// unknown name is a usage error that runs nothing.
TEST(CompareCommand, SavedSetUpsFromTheFolderGiven) {
  const TemporaryFolder folder("compare");
  // substr(6) cuts off "sword=", as the name is given separately to save. Saved under the same
  // name, the set-up must then give the same table as the inline one, heading included.
  const Outcome saved =
      runProgram({"save", "sword", swordArgument.substr(6), "--set-ups", folder.string()}, "");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const Outcome run =
      compare({"sword", longbowArgument, "--enemy-hp", "1000", "--set-ups", folder.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, transcript("compare_two.txt"));
  // One of the two names is known, yet standard output must stay empty: no partial table is
  // printed for the sword.
  const Outcome unknown = compare({"sword", "axe", "--set-ups", folder.string()});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("axe"), std::string::npos) << unknown.err;
}

TEST(CompareCommand, HelpWithAnExample) {
  const Outcome run = compare({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("--enemy-hp"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("--format"), std::string::npos);
  // The positionals by their names alone, without the parser's type.
  EXPECT_NE(run.out.find("\n  SET-UP ... REQUIRED"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("TEXT"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Example:\n  damage-estimator compare "), std::string::npos);
  // Goes through the help line by line; end is the next line feed and start the character after
  // the last one. The limit of 80 counts bytes, which equals columns for plain ASCII.
  for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << run.out.substr(start, end - start);
  }
}

// Usage errors (status 2) and refusals (status 1): one line on standard
// error, nothing on standard output, nothing run.
TEST(CompareCommand, ErrorsAreOneLineAndRunNothing) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  // The last case is a well-formed command, so it gives status 1, not 2. Its second set-up has no
  // label and is called weapon-2, after its mode and place. Nine set-ups are one more than the
  // limit.
  const std::vector<Case> cases = {
      {{}, 2, "damage-estimator: compare: SET-UP is required (try --help)\n"},
      {{"weapon:", "--format", "xml"},
       2,
       "damage-estimator: compare: --format must be text, csv, json, svg or markdown, not 'xml' "
       "(try "
       "--help)\n"},
      {{"weapon:", "--enemy-hp", "0"},
       2,
       "damage-estimator: compare: --enemy-hp needs a positive number of hit points, not '0' "
       "(try --help)\n"},
      {{"weapon:", "weapon:", "weapon:", "weapon:", "weapon:", "weapon:", "weapon:", "weapon:",
        "weapon:"},
       2,
       "damage-estimator: compare: at most 8 set-ups, not 9 (try --help)\n"},
      {{"weapon:min=10,max=25", "weapon:min=0,max=1e9,blow=3000,pierce=300,ac=50"},
       1,
       "damage-estimator: compare: set-up 'weapon-2': its exact figures would take more than "
       "about a second to work out\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome run = compare(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

// Eight set-ups with long names: two blocks of four, none wider than 80
// columns.
TEST(CompareCommand, EightSetUpsInTwoBlocks) {
  std::vector<std::string> arguments;
  // Strength rises by 5 from 45 to 80 with all else equal, so the eighth set-up is the strongest
  // and the seventh next. The summary line checked at the end names them in that order.
  for (int i = 1; i <= 8; ++i) {
    arguments.push_back("set-up-number-" + std::to_string(i) + "=weapon:str=" +
                        std::to_string(40 + 5 * i) + ",min=10,max=25,ac=20,blow=10,pierce=10");
  }
  arguments.insert(arguments.end(), {"--enemy-hp", "1000"});
  const Outcome run = compare(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t blocks = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = run.out.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    // The mode is shown once in each block and the labels don't contain the word, so the lines
    // with "weapon" count the blocks.
    if (line.find("weapon") != std::string::npos) ++blocks;
  }
  EXPECT_EQ(blocks, 2u);
  // The four headings take 14, 14, 13 and 13 columns, 54 together, with a gap of two before each:
  // 62 of the 80 columns, the rest being left for the row names. The labels are 15 characters
  // long, so each is cut.
  EXPECT_NE(run.out.find("  set-up-number~  set-up-number~  set-up-numbe~  set-up-numbe~\n"),
            std::string::npos)
      << run.out;
  // The summary line too keeps within the 80 columns: a line for each part.
  EXPECT_NE(run.out.find("\nbest expected: set-up-number-8, +5.3% over set-up-number-7\n"
                         "fastest kill: set-up-number-8, 51 hits for 90%\n"),
            std::string::npos)
      << run.out;
}

// --format svg: the set-ups' damage of one hit overlaid in one picture, to a
// file or to standard output.
const std::vector<std::string> pictureOfTwo = {
    "compare", "sword=weapon:str=60,min=10,max=25,req-str=20",
    "bow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40", "--format", "svg"};

TEST(CompareCommand, TheDistributionsAsAnSvgFile) {
  const TemporaryFolder scratch("compare-picture");
  ASSERT_TRUE(scratch.made());
  const std::string dir = scratch.string();
  std::vector<std::string> arguments = pictureOfTwo;
  arguments.insert(arguments.end(), {"--output", dir + "/spread.svg"});
  // Goes to runProgram directly because pictureOfTwo already begins with the subcommand.
  const Outcome outcome = runProgram(arguments, "", {"HOME=/nonexistent"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::string svg = readFile(dir + "/spread.svg");
  EXPECT_NE(svg.find("<title>damage of one hit</title>"), std::string::npos);
  EXPECT_NE(svg.find(">sword</text>"), std::string::npos);
  EXPECT_NE(svg.find(">bow</text>"), std::string::npos);
  EXPECT_NE(svg.find(">expected 25.76</text>"), std::string::npos);
  // Checks that the file is well-formed XML, which the searches above can't tell. --noout stops
  // xmllint printing the document and --nonet keeps it from fetching anything over the network. It
  // has to be installed, as a command that can't be run also gives a status other than 0.
  EXPECT_EQ(std::system(("xmllint --noout --nonet '" + dir + "/spread.svg'").c_str()), 0);

  // The same picture on standard output.
  const Outcome toOutput = runProgram(pictureOfTwo, "", {"HOME=/nonexistent"});
  EXPECT_EQ(toOutput.status, 0);
  EXPECT_EQ(toOutput.out, svg);
}

// Refused up front as the table would be.
TEST(CompareCommand, APictureOfASetUpWithoutExactFiguresIsRefused) {
  const Outcome outcome =
      runProgram({"compare", "huge=weapon:max=1e30", "--format", "svg"}, "", {"HOME=/nonexistent"});
  // In text and JSON a set-up without exact figures still has its game estimate to show. The
  // picture is drawn from the exact distribution, so here the command ends with status 1 and
  // prints no partial SVG.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err.rfind("damage-estimator: compare: set-up 'huge': ", 0), 0u) << outcome.err;
  // The first line feed must be the last character, so the message is exactly one line. Its
  // beginning is fixed by the check before, while the reason after the set-up's name is left open.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1);
}

}  // namespace
