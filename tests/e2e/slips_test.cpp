// What a mistyped command line is told, a row per kind of mistake: the
// names it was likeliest meant as, the saved names when none is close, the
// decimal comma and the blanks around '=' spotted, two set-ups under one
// name refused; -h and -o taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

// Stands in for runProgram's default wrapper, the frozen clock: being empty, it leaves the program
// itself as the first word of the command.
const std::vector<std::string> noWrapper;

// Gives each test a folder of its own holding three saved set-ups. The expected messages depend on
// these names: 'swrod' has to be close to sword, and 'mace' close to none of the three.
class SuggestionsTest : public ::testing::Test {
 protected:
  // Saves through the program itself, so the set-ups reach the tests only by way of the folder. An
  // ASSERT that fails here ends the test before its body runs.
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    for (const char* name : {"sword", "axe", "longbow"}) {
      ASSERT_EQ(run({"save", name, "weapon:min=10,max=25"}).status, 0);
    }
  }
  // Standard input is empty, so a command that asks for something meets end of file at once. The
  // environment names the test's folder, which keeps the set-ups of the user running the tests out
  // of the results.
  Outcome run(const std::vector<std::string>& arguments,
              const std::vector<std::string>& wrapper = noWrapper) const {
    return runProgram(arguments, "", {"DAMAGE_ESTIMATOR_SET_UPS=" + folder_}, wrapper);
  }

  TemporaryFolder scratch_{"suggestions"};
  // Initialised from scratch_, so it has to stay declared after it.
  std::string folder_ = scratch_.string();
};

TEST_F(SuggestionsTest, EveryKindOfSlipIsToldWhatWasMeant) {
  // A row with an empty error has its text built in the loop, because the message names the
  // folder, known only at run time.
  struct Case {
    const char* kind;
    std::vector<std::string> arguments;
    std::string error;  // after "damage-estimator: ", before " (try --help)"
  };
  const std::vector<Case> cases = {
      {"a command", {"compre", "sword", "axe"}, "unknown command 'compre' (did you mean compare?)"},
      {"an option",
       {"compare", "sword", "--enemyhp", "50"},
       "compare: unknown option '--enemyhp' (did you mean --enemy-hp?)"},
      {"a field",
       {"compare", "weapon:mn=10"},
       "set-up 'weapon:mn=10': mn: unknown field (did you mean min? a weapon has str, min, max, "
       "req-str, ac, blow, pierce)"},
      {"a field's start",
       {"compare", "weapon:req=20"},
       "set-up 'weapon:req=20': req: unknown field (did you mean req-str? a weapon has str, min, "
       "max, req-str, ac, blow, pierce)"},
      {"a swept field",
       {"sweep", "strr=0..10", "sword"},
       "sweep range 'strr=0..10': unknown field 'strr' (did you mean str? fields: str, agi, min, "
       "max, req-str, req-agi, ac, blow, pierce)"},
      {"a mode",
       {"compare", "weapn:min=1"},
       "set-up 'weapn:min=1': unknown mode 'weapn' (did you mean weapon?)"},
      {"a format",
       {"compare", "sword", "--format", "jsno"},
       "compare: --format must be text, csv, json, svg or markdown, not 'jsno' (did you mean "
       "json?)"},
      {"a figure",
       {"sweep", "ac=0..10", "sword", "--figure", "expcted"},
       "sweep: unknown figure 'expcted' (did you mean expected? figures: expected, p1 to p99, "
       "zero-chance, hits-to-kill, hits-N, kill-within-K)"},
      {"a saved name", {"compare", "swrod", "axe"}, ""},
      {"a set-up twice",
       {"compare", "sword", "sword"},
       "set-up 'sword' is given twice (set-ups 1 and 2)"},
      {"a label that is a saved name",
       {"sweep", "ac=0..5", "sword=weapon:max=9", "sword"},
       "set-ups 1 and 2 are both named 'sword' (give an inline one a label of its own: "
       "LABEL=MODE:...)"},
      {"a saved name nothing is close to", {"show", "mace"}, ""},
      {"a decimal comma",
       {"compare", "weapon:min=10,5"},
       "set-up 'weapon:min=10,5': '5' has no value (a decimal is written with a point: min=10.5; "
       "a comma starts the next field)"},
      {"blanks around '='",
       {"compare", "weapon:str = 60"},
       "set-up 'weapon:str = 60': 'str ' holds blanks (write str=60, without blanks)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string error = c.error;
    // Matched by the row's kind: a kind renamed in the table alone would leave the expected text
    // empty and fail its row.
    if (std::string(c.kind) == "a saved name") {
      error =
          "set-up 'swrod': no saved set-up of that name in " + folder_ + " (did you mean sword?)";
    } else if (std::string(c.kind) == "a saved name nothing is close to") {
      // The names are expected in alphabetical order, not in the order SetUp saved them (sword,
      // axe, longbow).
      error = "show: no saved set-up named 'mace' in " + folder_ +
              " (saved there: axe, longbow and sword)";
    }
    const Outcome outcome = run(c.arguments);
    // A refused command line exits with 2 and leaves standard output empty, so that nothing
    // reading it takes a message for a result.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "damage-estimator: " + error + " (try --help)\n");
  }
}

// Each short option is held against its long or plain form, so the help and the table can change
// without touching this test.
TEST_F(SuggestionsTest, ShortOptionsForHelpAndOutput) {
  const Outcome help = run({"compare", "-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, run({"compare", "--help"}).out);
  const std::string path = folder_ + "/out.csv";
  // The game's average is the clock's: both under the same frozen one.
  const Outcome written = run({"compare", "sword", "--format", "csv", "-o", path}, frozenClock);
  EXPECT_EQ(written.status, 0) << written.err;
  // The file has to hold byte for byte what the same command prints without -o.
  EXPECT_EQ(readFile(path), run({"compare", "sword", "--format", "csv"}, frozenClock).out);
  // The dialogue's own command line keeps its messages.
  EXPECT_EQ(run({"-h"}).err, "damage-estimator: unknown option '-h' (try --help)\n");
  EXPECT_EQ(run({"w"}).err,
            "damage-estimator: unexpected argument 'w' (the program asks its questions itself) "
            "(try --help)\n");
}

}  // namespace
