// Enemies as a user meets them: `enemy save|list|show|remove`, and --enemy
// and --ac on every command that works out figures, which give the figures
// of the same set-ups with the enemy written into each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the program on a scratch folder holding two set-ups and one enemy, and judges it by exit
// status, output and error text. The fixture saves sword, axe and troll before each test, and its
// run() points the program at that folder. The parameterised test runs two command lines, one
// naming an enemy and one with the armour class written in by withAc, and compares what
// figuresOnly leaves of the outputs. The remaining tests compare headings, titles, error lines and
// listings with literal text, so a change of wording in the program has to be made here too.
const std::string sword = "weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20";
// Both texts have to stand above enemyCases, whose initialiser passes them to withAc: objects of
// one file are initialised from top to bottom. Their armour classes, 30 and 20, differ from each
// other and from the enemies' 40, so an enemy that was ignored would leave other figures.
const std::string axe = "weapon:str=60,min=6,max=40,req-str=45,ac=20,blow=20,pierce=5";

// The saved set-up NAME with its ac written over, inline, under its name.
std::string withAc(const std::string& name, std::string setUp, const std::string& ac) {
  // The leading comma keeps the search to a whole field name, so ac must be present and must not
  // be the first field. In sword ",ac=" stands at 38, so the value starts at 42 and ends before
  // the comma at 44: the two characters "30" give way to the new value. Were ac the last field,
  // replace would run to the end of the text.
  const std::size_t at = setUp.find(",ac=") + 4;
  return name + "=" + setUp.replace(at, setUp.find(',', at) - at, ac);
}

// The fields of a CSV line, quotes taken off.
std::vector<std::string> csvFields(const std::string& line) {
  // Starting with one empty field means a line without commas gives one field and an empty line
  // gives one empty field, never none. For example a,"b,c" gives the two fields a and b,c.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    // A doubled quote inside a quoted field switches the state twice and is dropped. That does no
    // harm to the comparison, since both outputs go through the same reading.
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Each test gets its own fixture object and so its own folder, which is why tests may save, break
// and remove enemies without disturbing one another, even side by side.
class EnemyOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fatal assertions are used here because a fatal failure in SetUp keeps the test body from
    // running on a half-filled folder.
    ASSERT_TRUE(scratch_.made());
    ASSERT_EQ(run({"save", "sword", sword}).status, 0);
    ASSERT_EQ(run({"save", "axe", axe}).status, 0);
    // The tests below rely on troll being the only enemy saved here: one of the expected error
    // lines lists the saved names in full.
    ASSERT_EQ(run({"enemy", "save", "troll", "ac=40,hp=800"}).status, 0);
  }

  // HOME names a folder that does not exist, so that set-ups or enemies kept by whoever runs the
  // tests cannot take part.
  Outcome run(const std::vector<std::string>& arguments) const {
    return runProgram(arguments, "", {"DAMAGE_ESTIMATOR_SET_UPS=" + setUps_, "HOME=/nonexistent"});
  }

  TemporaryFolder scratch_{"enemy-options"};
  // Initialised from scratch_, which therefore has to be declared first: members are initialised
  // in the order of their declaration.
  std::string setUps_ = scratch_.file("set-ups");
};

// What a figure command's output says of the figures, without what it says
// of the enemy: the lines before the rest (text), the column "enemy" (CSV),
// the key "enemy" (JSON).
std::string figuresOnly(const std::string& command, const std::string& format,
                        const std::string& out) {
  // The parsed object keeps its keys sorted, so dumping it again compares content and not key
  // order or spacing. Only the top-level key is erased, and erasing a key that is absent does
  // nothing. The armour class inside each set-up stays, and has to match.
  if (format == "json") {
    nlohmann::json root = nlohmann::json::parse(out);
    root.erase("enemy");
    return root.dump(1);
  }
  std::istringstream lines(out);
  std::string kept;
  std::string line;
  if (format == "csv") {
    // The header is read once to find the column, then the loop goes back to the start, so that
    // the header loses its "enemy" field as well. If there is no such column, the index equals the
    // number of header fields.
    std::getline(lines, line);
    const std::vector<std::string> header = csvFields(line);
    const auto enemy = std::find(header.begin(), header.end(), "enemy");
    const auto column = static_cast<std::size_t>(enemy - header.begin());
    for (lines.seekg(0); std::getline(lines, line);) {
      std::vector<std::string> fields = csvFields(line);
      // The test of the index leaves a row alone when it has no field there, as in output without
      // an "enemy" column. With column 2, sword,weapon,troll,60 is kept as sword,weapon,60 and a
      // closing comma.
      if (column < fields.size()) fields.erase(fields.begin() + static_cast<long>(column));
      for (const std::string& field : fields) kept += field + ",";
      kept += "\n";
    }
    return kept;
  }
  // Text: sweep's title names the enemy; compare's heading comes before a
  // blank line.
  const bool heading = command == "sweep" || out.starts_with("Against ");
  // Cuts after the first blank line, so output with a heading must hold one. Sweep is cut with or
  // without an enemy, because its title differs between the two runs; compare without an enemy has
  // no heading and is kept whole.
  return heading ? out.substr(out.find("\n\n") + 2) : out;
}

// Both lists start with the command, because the test picks its treatment of the output, and its
// own name, from element 0. withEnemy needs at least two elements, since the trace reads elements
// 2 and 3 once --format and its value are added.
struct EnemyCase {
  std::vector<std::string> withEnemy;
  std::vector<std::string> written;  // the same figures asked for without an enemy
};

// Each figure command: the enemy's armour class written into each set-up,
// its hit points as --enemy-hp gives them.
const std::vector<EnemyCase> enemyCases = {
    {{"compare", "sword", "axe", "--ac", "40"},
     {"compare", withAc("sword", sword, "40"), withAc("axe", axe, "40")}},
    {{"compare", "sword", "axe", "--enemy", "ac=40"},
     {"compare", withAc("sword", sword, "40"), withAc("axe", axe, "40")}},
    {{"compare", "sword", "axe", "--enemy", "troll"},
     {"compare", "sword", "axe", "--ac", "40", "--enemy-hp", "800"}},
    {{"compare", "sword", "axe", "--enemy", "ac=40", "--enemy-hp", "800"},
     {"compare", "sword", "axe", "--ac", "40", "--enemy-hp", "800"}},
    {{"sweep", "str=50..70:10", "sword", "axe", "--ac", "40"},
     {"sweep", "str=50..70:10", withAc("sword", sword, "40"), withAc("axe", axe, "40")}},
    {{"sweep", "str=50..70:10", "sword", "axe", "--enemy", "troll", "--figure", "hits-to-kill"},
     {"sweep", "str=50..70:10", withAc("sword", sword, "40"), withAc("axe", axe, "40"),
      "--enemy-hp", "800", "--figure", "hits-to-kill"}},
    {{"explain", "sword", "--enemy", "imp"},
     {"explain", withAc("sword", sword, "40"), "--enemy-hp", "60"}},
    {{"allocate", "10", "str,blow", "sword", "--ac", "40"},
     {"allocate", "10", "str,blow", withAc("sword", sword, "40")}},
    {{"allocate", "10", "str,blow", "sword", "--enemy", "imp", "--goal", "hits-90"},
     {"allocate", "10", "str,blow", withAc("sword", sword, "40"), "--enemy-hp", "60", "--goal",
      "hits-90"}},
    {{"race", "sword", "axe", "--enemy", "ac=40,hp=80"},
     {"race", withAc("sword", sword, "40"), withAc("axe", axe, "40"), "--enemy-hp", "80"}},
    {{"break-even", "str", "sword", "axe", "--enemy", "imp", "--figure", "hits-to-kill", "--range",
      "20..80:10"},
     {"break-even", "str", withAc("sword", sword, "40"), withAc("axe", axe, "40"), "--enemy-hp",
      "60", "--figure", "hits-to-kill", "--range", "20..80:10"}},
    {{"break-even", "blow", "sword", "axe", "--ac", "40"},
     {"break-even", "blow", withAc("sword", sword, "40"), withAc("axe", axe, "40")}},
};

// A case as the test's name shows it: its command line.
void PrintTo(const EnemyCase& c, std::ostream* out) {
  // GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
  // of EnemyCase. Without it the parameter would be printed as raw bytes.
  for (const std::string& argument : c.withEnemy) *out << argument << ' ';
}

// One case a test, so that they run side by side.
class EnemyOnEveryCommand : public EnemyOptions, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyOnEveryCommand, TheCommandLinesEnemyGivesTheFiguresOfTheSetUpsWithItWrittenIn) {
  // imp is saved here and not in the fixture, because other tests check the full list of saved
  // enemies.
  ASSERT_EQ(run({"enemy", "save", "imp", "ac=40,hp=60"}).status, 0);
  const EnemyCase& c = GetParam();
  for (const std::string format : {"text", "csv", "json"}) {
    if (c.withEnemy[0] == "explain" && format == "csv") continue;  // explain has none
    std::vector<std::string> a = c.withEnemy;
    std::vector<std::string> b = c.written;
    // Both command lines get the same format, so the outputs differ at most in what they say of
    // the enemy. The trace for the first case then reads "compare text axe --ac".
    for (auto* arguments : {&a, &b}) arguments->insert(arguments->end(), {"--format", format});
    SCOPED_TRACE(a[0] + " " + a.back() + " " + a[2] + " " + a[3]);
    const Outcome enemy = run(a);
    const Outcome written = run(b);
    // Both runs must succeed before they are compared: two failed runs with empty output would
    // otherwise count as equal.
    ASSERT_EQ(enemy.status, 0) << enemy.err;
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(figuresOnly(c.withEnemy[0], format, enemy.out),
              figuresOnly(c.written[0], format, written.out));
  }
}

INSTANTIATE_TEST_SUITE_P(FigureCommands, EnemyOnEveryCommand, ::testing::ValuesIn(enemyCases),
                         [](const ::testing::TestParamInfo<EnemyCase>& info) {
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique within the suite. The index tells cases of one command apart:
                           // the first break-even case becomes break_even10.
                           std::string name = info.param.withEnemy[0];
                           std::replace(name.begin(), name.end(), '-', '_');  // break-even
                           return name + std::to_string(info.index);
                         });

TEST_F(EnemyOptions, TheOutputSaysWhichEnemyAndThatTheCommandLineWonOnce) {
  // The third set-up already has armour class 40, so nothing is replaced in it, and the heading's
  // second line lists only sword and axe.
  const Outcome text = run({"compare", "sword", "axe", "weapon:ac=40", "--enemy", "troll"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.substr(0, text.out.find("\n\n") + 2),
            "Against troll: armour class 40, 800 hit points\n"
            "Armour class 40 in place of the set-ups' own: sword 30, axe 20\n\n");
  // An enemy given inline has no name and here no hit points, so the heading drops both and starts
  // with the armour class.
  const Outcome inline_ = run({"compare", "sword", "--enemy", "ac=0.5"});
  EXPECT_EQ(
      inline_.out.substr(0, inline_.out.find("\n\n") + 2),
      "Against armour class 0.5\nArmour class 0.5 in place of the set-ups' own: sword 30\n\n");

  const Outcome csv = run({"compare", "sword", "--enemy", "troll", "--format", "csv"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find(",str,")), "name,mode,enemy");
  // Rows are separated by CR and LF. The two empty cells are fields sword gives no value for, and
  // the last cell shown is the enemy's 40 in place of sword's own 30.
  EXPECT_NE(csv.out.find("\r\nsword,weapon,troll,60,,10,25,20,,40,"), std::string::npos);
  const nlohmann::json json =
      nlohmann::json::parse(run({"compare", "sword", "--ac", "7", "--format", "json"}).out);
  // What the command line does not give is present as null, not left out, so readers can rely on
  // the three keys. The set-up's own ac field also shows the 7 that was used.
  EXPECT_EQ(json["enemy"], nlohmann::json::parse(R"({"name": null, "ac": 7, "hp": null})"));
  EXPECT_EQ(json["set-ups"][0]["fields"]["ac"], 7);

  const Outcome svg =
      run({"sweep", "str=50..70:10", "sword", "--enemy", "troll", "--format", "svg"});
  EXPECT_NE(svg.out.find("expected damage by str against troll (armour class 40, 800 hit points)"),
            std::string::npos);
  // Every picture and chart names it in its title: the sweep's chart in the
  // terminal, an enemy without a name, compare's picture.
  const Outcome chart = run({"sweep", "str=50..70:10", "sword", "--enemy", "troll"});
  EXPECT_TRUE(chart.out.starts_with(
      "expected damage by str against troll (armour class 40, 800 hit points)\n"))
      << chart.out;
  const Outcome ac = run({"sweep", "str=50..70:10", "sword", "--ac", "7", "--format", "svg"});
  EXPECT_NE(ac.out.find("<title>expected damage by str against armour class 7</title>"),
            std::string::npos)
      << ac.out;
  const Outcome picture = run({"compare", "sword", "axe", "--enemy", "troll", "--format", "svg"});
  EXPECT_NE(picture.out.find(
                "<title>damage of one hit against troll (armour class 40, 800 hit points)</title>"),
            std::string::npos)
      << picture.out.substr(0, 600);
}

TEST_F(EnemyOptions, FaultsOfTheEnemyAreOneLineUsageErrors) {
  // Each entry pairs a command line with the middle of its error line. A clash is reported only
  // when two sources give the same value: --enemy-hp is refused beside troll, which has 800 hit
  // points, yet enemyCases accepts it beside ac=40, which has none.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"compare", "sword", "--enemy", "ogre"},
       "enemy 'ogre': no saved enemy of that name in " + setUps_ + "/enemies (saved there: troll)"},
      {{"compare", "sword", "--enemy", "ac=x"}, "enemy 'ac=x': ac: 'x' is not a number"},
      {{"compare", "sword", "--ac", "x"}, "compare: --ac: 'x' is not a number"},
      {{"compare", "sword", "--enemy", "troll", "--ac", "3"},
       "compare: --enemy and --ac both give the armour class: give one of them"},
      {{"compare", "sword", "--enemy", "troll", "--enemy-hp", "3"},
       "compare: --enemy-hp and the hit points of --enemy 'troll' (800): give one of them"},
      {{"sweep", "ac=0..10", "sword", "--enemy", "troll"},
       "sweep: the range sets the armour class, and so does --enemy: give --enemy-hp N for the "
       "hit points alone"},
      {{"sweep", "str=0..10", "ac=0..10:5", "sword", "--ac", "3"},
       "sweep: the range sets the armour class, and so does --ac: give --enemy-hp N for the hit "
       "points alone"},
      {{"sweep", "str+=0..10", "blow=0..10:5", "sword"},
       "sweep: a map's ranges are values (FIELD=FROM..TO), not offsets from each set-up's own "
       "(FIELD+=)"},
      {{"sweep", "str=0..10", "sword", "--enemy", "ac=3", "--figure", "hits-to-kill"},
       "sweep: --figure hits-to-kill needs --enemy-hp N (or an enemy with hit points)"},
      {{"break-even", "ac", "sword", "axe", "--enemy", "troll"},
       "break-even: the field sets the armour class, and so does --enemy: give --enemy-hp N for "
       "the hit points alone"},
      {{"break-even", "str", "sword", "axe", "--ac", "3", "--figure", "hits-to-kill"},
       "break-even: --figure hits-to-kill needs --enemy-hp N (or an enemy with hit points)"},
      {{"race", "sword", "axe", "--ac", "3"},
       "race: the enemy's hit points are needed (--enemy-hp N, or an enemy with hit points)"},
      {{"race", "sword", "axe", "--enemy", "troll", "--ac", "3"},
       "race: --enemy and --ac both give the armour class: give one of them"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(error);
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, 2);
    // A refused command line must leave standard output empty, so that a script reading figures
    // from it gets none.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "damage-estimator: " + error + " (try --help)\n");
  }
}

// The steps build on one another in a single folder, so their order matters: each listing and
// error text depends on what was saved, broken or removed before it.
TEST_F(EnemyOptions, SavedEnemiesAreKeptListedShownAndRemoved) {
  EXPECT_EQ(run({"enemy", "save", "goblin", "ac=10"}).status, 0);
  EXPECT_EQ(run({"enemy", "save", "it's", "troll"}).status, 0) << "a saved enemy copied";
  const Outcome taken = run({"enemy", "save", "troll", "ac=1"});
  // A name already taken ends with status 1, while a usage error ends with 2. The listing that
  // follows shows troll still with its old values.
  EXPECT_EQ(taken.status, 1);
  EXPECT_EQ(taken.err, "damage-estimator: enemy save: an enemy named 'troll' already exists in " +
                           setUps_ + "/enemies (--force replaces it)\n");
  EXPECT_EQ(run({"enemy", "list"}).out, "goblin\tac=10\nit's\tac=40,hp=800\ntroll\tac=40,hp=800\n");
  // The enemies lie in a folder inside the set-ups folder, and must not turn up as set-ups.
  EXPECT_EQ(run({"list"}).out, "axe\tweapon\nsword\tweapon\n") << "set-ups list their own";

  // What show prints is what --enemy takes, pasted into a shell.
  const Outcome shown = run({"enemy", "show", "it's"});
  // Within single quotes a shell cannot escape a quote, so the text closes the quotes, adds an
  // escaped quote and opens them again.
  EXPECT_EQ(shown.out, "'it'\\''s'=ac=40,hp=800\n");
  // The line break that ends the output of show also ends the shell command.
  const Outcome pasted = runShell("DAMAGE_ESTIMATOR_SET_UPS='" + setUps_ + "' HOME=/nonexistent " +
                                  PROGRAM_PATH + " compare sword --enemy " + shown.out);
  EXPECT_EQ(pasted.status, 0);
  EXPECT_EQ(pasted.out.substr(0, pasted.out.find('\n')),
            "Against it's: armour class 40, 800 hit points");

  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // next run reads it. The second equals sign is the sixth character, hence 1:6 in the message.
  std::ofstream(setUps_ + "/enemies/broken.toml") << "ac = = 1\n";
  const Outcome listed = run({"enemy", "list"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_NE(listed.out.find("broken\t-\n"), std::string::npos);
  // rfind with position 0 can match only at the start, so this checks the beginning of the message
  // and leaves the wording after the position open.
  EXPECT_EQ(
      listed.err.rfind("damage-estimator: enemy list: " + setUps_ + "/enemies/broken.toml:1:6:", 0),
      0u)
      << listed.err;
  // Even --force does not replace a file that cannot be read, and the file's content has to stay
  // as it was.
  EXPECT_EQ(run({"enemy", "save", "broken", "ac=1", "--force"}).status, 1);
  EXPECT_EQ(readFile(setUps_ + "/enemies/broken.toml"), "ac = = 1\n");

  EXPECT_EQ(run({"enemy", "remove", "goblin"}).status, 0);
  // Deleting the file directly takes the enemy out of the saved names. The unreadable one still
  // counts, so the message below lists broken and troll.
  std::filesystem::remove(setUps_ + "/enemies/it's.toml");
  const Outcome gone = run({"enemy", "remove", "goblin"});
  EXPECT_EQ(gone.status, 2);
  EXPECT_EQ(gone.err, "damage-estimator: enemy remove: no saved enemy named 'goblin' in " +
                          setUps_ + "/enemies (saved there: broken and troll) (try --help)\n");
  const Outcome none = run({"enemy"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err,
            "damage-estimator: enemy: save, list, show or remove must follow (try --help)\n");
  const Outcome badName = run({"enemy", "save", "a/b", "ac=1"});
  EXPECT_EQ(badName.status, 2);
  EXPECT_EQ(badName.err, "damage-estimator: enemy save: the name 'a/b' holds '/' (try --help)\n");
}

}  // namespace
