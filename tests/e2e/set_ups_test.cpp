// The saved set-ups as a user meets them: the real program with its streams
// redirected, the set-ups in a real folder made for each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/program_run.h"
#include "e2e/support/tmux_pane.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// The answers fill the form in the order str, min, max, req-str, ac, blow, pierce, as the "first"
// set-up saved below shows: str=18, min=5, max=10 and so on. The answer to the closing prompt is
// left out, so a session fed this form alone ends with status 62.
const std::string weaponForm = answers({"w", "18", "5", "10", "12", "3", "10", "10"});
// A bow form has two more questions than a weapon form: agi after str, and req-agi after req-str.
// Here str=15, agi=17, req-str=10 and req-agi=12.
const std::string bowForm = answers({"b", "15", "17", "8", "14", "10", "12", "4", "20", "5"});

// Each test gets a fresh scratch folder with the set-ups one level below it. That inner folder is
// not created here, so a test can check both that the program makes it when needed and that a
// refused command leaves it absent.
class SetUpsTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a folder
  // that was not made.
  void SetUp() override { ASSERT_TRUE(scratch_.made()); }

  // The program with the set-ups in this test's folder.
  Outcome run(const std::vector<std::string>& arguments, const std::string& input = "") const {
    // The folder goes in by the environment variable, which leaves the arguments exactly as a user
    // would type them. A test can still add --set-ups, which wins over the variable.
    return runProgram(arguments, input, {"DAMAGE_ESTIMATOR_SET_UPS=" + folder_});
  }
  std::string file(const std::string& name) const { return folder_ + "/" + name; }
  // Puts a file in place without going through the program, so that tests can plant contents and
  // names that save would refuse. The folder is made first because the program may not have run
  // yet, and the temporary stream is closed by the end of its statement, before the program reads
  // the file.
  void write(const std::string& name, const std::string& text) const {
    fs::create_directories(folder_);
    std::ofstream(file(name), std::ios::binary) << text;
  }

  // The order of these three members matters: they are initialised from top to bottom, root_ from
  // scratch_ and folder_ from root_.
  TemporaryFolder scratch_{"set-ups-e2e"};
  fs::path root_ = scratch_.path();
  std::string folder_ = (root_ / "set-ups").string();
};

// For commands that must be silent on standard error. Save and --save-as report there even when
// they succeed, so they need other checks.
void expectSuccess(const Outcome& outcome, const std::string& out) {
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, out);
  EXPECT_EQ(outcome.err, "");
}

// A save says so in one line on standard error, as --save-as does.
void expectSaved(const Outcome& outcome, const std::string& name) {
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "Saved as " + name + "\n");
}

// Requires an empty standard output as well, so a refused command may not print part of a result.
// A list that meets a bad file still prints its rows and has to be checked by hand.
void expectFailure(const Outcome& outcome, int status, const std::string& err) {
  EXPECT_EQ(outcome.status, status);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, err);
}

TEST_F(SetUpsTest, SaveListShowRemove) {
  // The folder does not exist yet: that counts as an empty list, not as an error.
  expectSuccess(run({"list"}), "");
  expectSaved(run({"save", "sword", "weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10"}),
              "sword");
  // One save covers several input forms: the label "b" gives way to the name longbow, &H1F is
  // hexadecimal for 31, 5% is stored as 5, and fields not given become 0.
  expectSaved(run({"save", "longbow", "b=bow:agi=70,min=&H1F,max=12.5,pierce=5%"}), "longbow");
  // The source may be a saved name instead of a written set-up; the copy gets the fields
  // themselves, so it does not depend on sword afterwards.
  expectSaved(run({"save", "copy", "sword"}), "copy");
  // Rows come sorted by name, not in the order of saving, with a tab between name and mode.
  expectSuccess(run({"list"}), "copy\tweapon\nlongbow\tbow\nsword\tweapon\n");
  expectSuccess(run({"show", "sword"}),
                "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=0\n");
  expectSuccess(run({"show", "copy"}),
                "copy=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=0\n");
  expectSuccess(run({"show", "longbow"}),
                "longbow=bow:str=0,agi=70,min=31,max=12.5,req-str=0,req-agi=0,ac=0,blow=0,"
                "pierce=5\n");
  // The file format is pinned byte for byte: the mode first, then every field of that mode in the
  // order show uses, with numbers in their plain form. A change here affects files users already
  // have.
  EXPECT_EQ(readFile(file("longbow.toml")),
            "# damage-estimator set-up\nmode = \"bow\"\nstr = 0\nagi = 70\nmin = 31\n"
            "max = 12.5\nreq-str = 0\nreq-agi = 0\nac = 0\nblow = 0\npierce = 5\n");

  // What show prints is a set-up the command line takes back.
  expectSaved(run({"save", "again", run({"show", "longbow"}).out.substr(0, 200)}), "again");

  expectSuccess(run({"remove", "copy"}), "");
  // A name that is not saved: the saved ones close to it, else all of them.
  expectFailure(run({"remove", "copy"}), 2,
                "damage-estimator: remove: no saved set-up named 'copy' in " + folder_ +
                    " (saved there: again, longbow and sword) (try --help)\n");
  // Two swapped letters are close enough for a suggestion, so one name is offered in place of the
  // full list given for 'copy' above.
  expectFailure(run({"show", "longbwo"}), 2,
                "damage-estimator: show: no saved set-up named 'longbwo' in " + folder_ +
                    " (did you mean longbow?) (try --help)\n");
  EXPECT_FALSE(fs::exists(file("copy.toml")));
}

TEST_F(SetUpsTest, ForceReplacesOnlyTheNamedFile) {
  expectSaved(run({"save", "sword", "weapon:min=10"}), "sword");
  // The comments, the spacing and the missing fields would be lost if the program ever rewrote
  // this file, so the byte comparison below would notice it.
  const std::string mine = "# my axe: keep this\nmode = \"weapon\"  # heavy\nmax = 40\n";
  write("axe.toml", mine);
  // An existing name gives status 1, since the command itself was well formed; status 2 is kept
  // for arguments that are refused.
  expectFailure(run({"save", "sword", "weapon:min=99"}), 1,
                "damage-estimator: save: a set-up named 'sword' already exists in " + folder_ +
                    " (--force replaces it)\n");
  expectSuccess(run({"show", "sword"}),
                "sword=weapon:str=0,min=10,max=0,req-str=0,ac=0,blow=0,pierce=0\n");
  // The option is accepted both before the name and after the set-up. The values 99 and then 98
  // differ so that each replacement could be told from the one before.
  expectSaved(run({"save", "--force", "sword", "weapon:min=99"}), "sword");
  expectSaved(run({"save", "sword", "weapon:min=98", "--force"}), "sword");
  expectSuccess(run({"show", "sword"}),
                "sword=weapon:str=0,min=98,max=0,req-str=0,ac=0,blow=0,pierce=0\n");
  EXPECT_EQ(readFile(file("axe.toml")), mine);
  // A file written by hand may leave fields out; they read as 0, just as on the command line.
  expectSuccess(run({"show", "axe"}),
                "axe=weapon:str=0,min=0,max=40,req-str=0,ac=0,blow=0,pierce=0\n");
}

TEST_F(SetUpsTest, ACorruptFileIsNamedWithLineAndColumnAndLeftUntouched) {
  // The second '=' of the third line is the error. In "max = = 25" it stands in column 7, which
  // gives the ":3:7: " expected below.
  const std::string broken = "mode = \"weapon\"\nmin = 10\nmax = = 25\n";
  write("sword.toml", broken);
  write("axe.toml", "mode = \"weapon\"\nmax = 40\n");
  const std::string where = file("sword.toml") + ":3:7: ";

  const Outcome shown = run({"show", "sword"});
  // Only the start of the message is compared, here and for the other commands: rfind with
  // position 0 matches at the beginning or not at all. The parser's own wording after the position
  // may change freely.
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.err.rfind("damage-estimator: show: " + where, 0), 0u) << shown.err;

  // Even --force refuses a file that cannot be read as a set-up, because replacing it would
  // destroy text its owner may still want to mend.
  const Outcome forced = run({"save", "--force", "sword", "weapon:min=1"});
  EXPECT_EQ(forced.status, 1);
  EXPECT_EQ(forced.err.rfind("damage-estimator: save: " + where, 0), 0u) << forced.err;
  EXPECT_NE(forced.err.find("(not overwritten: fix or remove the file first)\n"), std::string::npos)
      << forced.err;
  // Without --force it is named the same way: --force would not replace it.
  const Outcome plain = run({"save", "sword", "weapon:min=1"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err, forced.err);
  // A folder can carry the .toml ending too. It must be refused as a target and not replaced.
  fs::create_directories(file("folder.toml"));
  expectFailure(run({"save", "folder", "weapon:"}), 1,
                "damage-estimator: save: " + file("folder.toml") +
                    ": is not a regular file (not overwritten: fix or remove the file first)\n");
  // Taken away again so that the list below has the corrupt file as its one problem.
  fs::remove(file("folder.toml"));

  // One bad file does not stop the listing: the good row is printed, the bad one gets '-' for its
  // unknown mode, and status 1 tells scripts that something was wrong.
  const Outcome listed = run({"list"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.out, "axe\tweapon\nsword\t-\n");
  EXPECT_EQ(listed.err.rfind("damage-estimator: list: " + where, 0), 0u) << listed.err;

  // A corrupt neighbour must not get in the way of reading a good set-up.
  const Outcome used = run({"show", "axe"});
  EXPECT_EQ(used.status, 0);
  // Compared after the refused saves, so that any of them having touched the file would show.
  EXPECT_EQ(readFile(file("sword.toml")), broken);

  // Removing it is what its owner asks for.
  expectSuccess(run({"remove", "sword"}), "");
}

TEST_F(SetUpsTest, ListNamesEachFileItSkipsForItsName) {
  const std::string axe = "mode = \"weapon\"\nmax = 40\n";
  write("axe.toml", axe);
  // Each name breaks a different rule: a leading '-', a '..', a byte that is not UTF-8, an accent
  // kept as a separate character, a control byte and a trailing blank. They are planted directly
  // since save would not create them.
  for (const char* name : {"-axe", "a..b", "bad\xff", "e\u0301", "esc\x1b[31m", "sword "}) {
    write(std::string(name) + ".toml", axe);
  }
  write(".hidden.toml", axe);  // hidden, as ls hides it
  // Neither a hidden file nor one with another ending is meant as a set-up, so these two get no
  // row and no message.
  write("notes.txt", "not a set-up");
  const Outcome listed = run({"list"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.out, "axe\tweapon\n");
  const std::string skipped = "damage-estimator: list: " + folder_ + "/";
  // The messages follow the byte order of the names. That is why "esc" comes before the "e" with
  // its combining accent: 's' is 0x73, while the accent's first byte is 0xCC. The accented name is
  // valid UTF-8 and is shown as it is; the invalid and control bytes are escaped.
  EXPECT_EQ(listed.err,
            skipped + "-axe.toml: skipped: the name starts with '-'\n" +  //
                skipped + "a..b.toml: skipped: the name holds '..'\n" +   //
                skipped +
                "bad\\xFF.toml: skipped: the name holds a control or a byte that is not UTF-8 "
                "(\\xFF)\n" +
                skipped +
                "esc\\x1B[31m.toml: skipped: the name holds a control or a byte that is not UTF-8 "
                "(\\x1B)\n" +
                skipped +
                "e\u0301.toml: skipped: the name is not in Unicode's composed form (NFC)\n" +
                skipped + "sword .toml: skipped: the name ends with white space (U+0020)\n");
  // The files are left as they are.
  EXPECT_EQ(readFile(file("-axe.toml")), axe);
}

// What show prints, pasted into a shell, is one word: the name and the
// set-up exactly, with nothing of the name run, expanded or split.
TEST_F(SetUpsTest, ShowQuotesANameSoThatAPasteGivesBackTheSetUp) {
  const std::string fields = "weapon:str=0,min=3,max=0,req-str=0,ac=0,blow=0,pierce=0";
  struct Case {
    const char* name;
    const char* shown;  // the name as show writes it
  };
  // Letters, digits and the signs _ + @ % pass unquoted; the other names here are put in single
  // quotes, where the shell expands nothing. A single quote cannot stand inside such quotes, so
  // it's is closed, given an escaped quote and opened again: 'it'\''s'.
  const Case cases[] = {
      {"sword", "sword"},
      {"Long_bow+2@50%", "Long_bow+2@50%"},
      {"$(touch pwned)", "'$(touch pwned)'"},
      {"`touch pwned`", "'`touch pwned`'"},
      {"x;touch pwned", "'x;touch pwned'"},
      {"a|touch pwned", "'a|touch pwned'"},
      {"a&touch pwned", "'a&touch pwned'"},
      {"a b", "'a b'"},
      {"it's", "'it'\\''s'"},
      {"\"q\"", "'\"q\"'"},
      {"*", "'*'"},
      {"!x", "'!x'"},
      {"~root", "'~root'"},
      {"#c", "'#c'"},
      {"$HOME", "'$HOME'"},
      {"{a}", "'{a}'"},
      {"(x)", "'(x)'"},
      {"épée", "'épée'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(run({"save", c.name, "weapon:min=3"}).status, 0);
    const Outcome shown = run({"show", c.name});
    // The parentheses make "=" + fields a std::string first; adding the two plain character
    // pointers would not compile.
    expectSuccess(shown, c.shown + ("=" + fields) + "\n");
    // The line through sh -c: the word it makes, and compare taking it as a set-up.
    const std::string line = shown.out.substr(0, shown.out.size() - 1);
    // printf repeats its format for each argument, so a name split into two words would print two
    // lines and fail the comparison. The cd makes a command hidden in a name leave its file in
    // root_, where the check after the loop looks for it.
    const Outcome pasted = runShell("cd '" + root_.string() + "' && printf '%s\\n' " + line);
    EXPECT_EQ(pasted.out, c.name + ("=" + fields) + "\n");
    // PROGRAM_PATH is joined to its neighbours as a string literal at compile time. The pasted
    // word holds the whole set-up, so compare needs no saved folder here.
    const Outcome compared =
        runShell("cd '" + root_.string() + "' && " PROGRAM_PATH " compare --format csv " + line);
    EXPECT_EQ(compared.status, 0) << compared.out;
    EXPECT_NE(compared.out.find("weapon,"), std::string::npos) << compared.out;
  }
  EXPECT_FALSE(fs::exists(root_ / "pwned")) << "a pasted name ran a command";
}

TEST_F(SetUpsTest, TwoSavesAtOnceLoseNeitherWrite) {
  // How two processes overlap differs from run to run, so the race is tried five times, each with
  // a new name that no file has yet.
  for (int round = 0; round < 5; ++round) {
    const std::string name = "race" + std::to_string(round);
    // Each thread writes its own element and both are joined before either is read, so no lock is
    // needed.
    Outcome outcomes[2];
    std::thread first([&] { outcomes[0] = run({"save", name, "weapon:min=1"}); });
    std::thread second([&] { outcomes[1] = run({"save", name, "weapon:min=2"}); });
    first.join();
    second.join();
    // If both saves fail, index 1 is taken and the next check fails; if both succeed, the check on
    // the loser fails. Exactly one success therefore passes.
    const int winner = outcomes[0].status == 0 ? 0 : 1;
    EXPECT_EQ(outcomes[winner].status, 0) << outcomes[winner].err;
    EXPECT_EQ(outcomes[1 - winner].status, 1) << "exactly one creates the name";
    EXPECT_NE(outcomes[1 - winner].err.find("already exists"), std::string::npos);
    // The first save wrote min=1 and the second min=2, so the stored value must be the winner's
    // index plus one: the loser's text may not have replaced it.
    expectSuccess(run({"show", name}), name + "=weapon:str=0,min=" + std::to_string(winner + 1) +
                                           ",max=0,req-str=0,ac=0,blow=0,pierce=0\n");

    // With --force both succeed, and the file is one of the two, whole.
    std::thread third([&] { outcomes[0] = run({"save", "--force", name, "weapon:max=3"}); });
    std::thread fourth([&] { outcomes[1] = run({"save", "--force", name, "weapon:max=4"}); });
    third.join();
    fourth.join();
    EXPECT_EQ(outcomes[0].status, 0) << outcomes[0].err;
    EXPECT_EQ(outcomes[1].status, 0) << outcomes[1].err;
    const std::string shown = run({"show", name}).out;
    // Either order is right, but min must be 0 again: a forced save replaces the earlier set-up
    // and does not merge with it.
    EXPECT_TRUE(shown == name + "=weapon:str=0,min=0,max=3,req-str=0,ac=0,blow=0,pierce=0\n" ||
                shown == name + "=weapon:str=0,min=0,max=4,req-str=0,ac=0,blow=0,pierce=0\n")
        << shown;
  }
  // The iterator also returns names starting with a dot, so a leftover that list would hide is
  // still found.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().extension(), ".toml") << "no temporary file is left: " << entry.path();
  }
}

TEST_F(SetUpsTest, RefusedNamesAndSetUps) {
  struct Case {
    std::vector<std::string> arguments;
    const char* err;
  };
  // Where a name breaks several rules, one is reported: '../escape' also holds '/' and '..', yet
  // the leading '.' is named. The case "nothing" stops before the folder, whose path is known only
  // at run time.
  const Case cases[] = {
      {{"save", "../escape", "weapon:"},
       "damage-estimator: save: the name '../escape' starts with '.' (try --help)\n"},
      {{"save", "a/b", "weapon:"},
       "damage-estimator: save: the name 'a/b' holds '/' (try --help)\n"},
      {{"save", "a..b", "weapon:"},
       "damage-estimator: save: the name 'a..b' holds '..' (try --help)\n"},
      {{"save", ".hidden", "weapon:"},
       "damage-estimator: save: the name '.hidden' starts with '.' (try --help)\n"},
      {{"save", "--", "-x", "weapon:"},
       "damage-estimator: save: the name '-x' starts with '-' (try --help)\n"},
      {{"save", "a\x1b]0;x\x07", "weapon:"},
       "damage-estimator: save: the name 'a\\x1B]0;x\\x07' holds a control or a byte that is "
       "not UTF-8 (\\x1B) (try --help)\n"},
      {{"save", "x", "sword=weapon:min=x"},
       "damage-estimator: set-up 'sword=weapon:min=x': min: 'x' is not a number (try --help)\n"},
      {{"save", "x", "weapon:min=\x1b[2J"},
       "damage-estimator: set-up 'weapon:min=\\x1B[2J': min: '\\x1B[2J' is not a number (try "
       "--help)\n"},
      {{"save", "x", "nothing"},
       "damage-estimator: set-up 'nothing': no saved set-up of that name in "},
      {{"show", "a/b"}, "damage-estimator: show: the name 'a/b' holds '/' (try --help)\n"},
      {{"remove", "../x"},
       "damage-estimator: remove: the name '../x' starts with '.' (try --help)\n"},
      {{"save", "x"}, "damage-estimator: save: SET-UP is required (try --help)\n"},
      {{"list", "extra"}, "damage-estimator: list: unexpected argument 'extra' (try --help)\n"},
      {{"list", "--bogus\x1b"},
       "damage-estimator: list: unknown option '--bogus\\x1B' (try --help)\n"},
      {{"show", "a", "--", "-x"},
       "damage-estimator: show: unexpected argument '-x' (try --help)\n"},
      {{"save", "a", "weapon:", "--force=no"},
       "damage-estimator: save: --force takes no value (try --help)\n"},
      {{"list", "--set-ups"},
       "damage-estimator: list: --set-ups: 1 required DIR missing (try "
       "--help)\n"},
      // Names that look like another name, or like none.
      {{"save", "sword ", "weapon:"},
       "damage-estimator: save: the name 'sword ' ends with white space (U+0020) (try --help)\n"},
      {{"save", " ", "weapon:"},
       "damage-estimator: save: the name ' ' is only white space (try --help)\n"},
      {{"save", "\u3000axe", "weapon:"},
       "damage-estimator: save: the name '\u3000axe' starts with white space (U+3000) (try "
       "--help)\n"},
      {{"save", "e\u0301pe\u0301e", "weapon:"},
       "damage-estimator: save: the name 'e\u0301pe\u0301e' is not in Unicode's composed form "
       "(NFC) (try --help)\n"},
      {{"compare", "axe\u00a0=weapon:"},
       "damage-estimator: set-up 'axe\u00a0=weapon:': the label 'axe\u00a0' ends with white "
       "space (U+00A0) (try --help)\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.arguments);
    // The second argument labels a failure, so every case needs at least two arguments.
    EXPECT_EQ(outcome.status, 2) << c.arguments[1];
    EXPECT_EQ(outcome.out, "");
    // Compares as many characters as the expected text has, which lets a case give only the
    // beginning of its message.
    EXPECT_EQ(outcome.err.substr(0, std::string_view(c.err).size()), c.err);
  }
  // Names and set-ups are checked before anything is created, so not even the folder may exist.
  // This holds only while no case in the table succeeds.
  EXPECT_FALSE(fs::exists(folder_)) << "nothing was saved";
}

TEST_F(SetUpsTest, TheFolderComesFromTheOptionTheVariableXdgOrHome) {
  const std::string xdg = (root_ / "xdg").string();
  const std::string home = (root_ / "home").string();
  const std::string option = (root_ / "option").string();
  // With both variables set, XDG_CONFIG_HOME wins over HOME; the next save has HOME alone and
  // falls back to .config below it.
  ASSERT_EQ(
      runProgram({"save", "a", "weapon:"}, "", {"XDG_CONFIG_HOME=" + xdg, "HOME=" + home}).status,
      0);
  ASSERT_EQ(runProgram({"save", "b", "weapon:"}, "", {"HOME=" + home}).status, 0);
  // The option wins over the variable, here placed after the set-up. The save of "d" uses the '='
  // form before the name, and with no variables at all.
  ASSERT_EQ(runProgram({"save", "c", "weapon:", "--set-ups", option}, "",
                       {"DAMAGE_ESTIMATOR_SET_UPS=" + folder_, "HOME=" + home})
                .status,
            0);
  ASSERT_EQ(runProgram({"save", "--set-ups=" + option, "d", "weapon:"}, "", {}).status, 0);
  EXPECT_TRUE(fs::exists(xdg + "/damage-estimator/a.toml"));
  EXPECT_TRUE(fs::exists(home + "/.config/damage-estimator/b.toml"));
  EXPECT_TRUE(fs::exists(option + "/c.toml"));
  EXPECT_TRUE(fs::exists(option + "/d.toml"));
  // The word struct is required, because stat is also the name of the function called next.
  struct stat status {};
  ASSERT_EQ(::stat((home + "/.config/damage-estimator").c_str(), &status), 0);
  // A folder the program makes is open to its owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  // With nothing to tell where the folder is, list fails; an empty list would wrongly suggest that
  // nothing is saved.
  const Outcome nowhere = runProgram({"list"}, "", {});
  EXPECT_EQ(nowhere.status, 2);
  EXPECT_EQ(nowhere.err.rfind("damage-estimator: no folder for the saved set-ups", 0), 0u)
      << nowhere.err;
}

TEST_F(SetUpsTest, EveryCommandHasItsHelp) {
  for (const char* command : {"save", "list", "show", "remove"}) {
    // Help comes before the check for required arguments: save and show succeed here without a
    // name.
    const Outcome help = run({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_EQ(help.err, "");
    // Position 0 means that the usage line is the first thing printed.
    EXPECT_EQ(help.out.find(std::string("Usage: damage-estimator ") + command), 0u) << help.out;
    EXPECT_NE(help.out.find("Example:\n  damage-estimator "), std::string::npos) << command;
    EXPECT_NE(help.out.find("--set-ups"), std::string::npos) << command;
  }
  // After "--" a --help is an argument like any other.
  const Outcome named = run({"show", "--", "--help"});
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.err, "damage-estimator: show: the name '--help' starts with '-' (try --help)\n");
}

TEST_F(SetUpsTest, SaveAsKeepsTheLastFormAnsweredAndChangesNoByteOfTheSession) {
  // Two forms are answered in one session, weapon and then bow, to show which one is kept.
  const std::string input = weaponForm + answers({"r"}) + bowForm + answers({"e"});
  const Outcome plain = runProgram({}, input);
  const Outcome saving = run({"--save-as", "mine"}, input);
  EXPECT_EQ(saving.status, 0);
  // The two transcripts can be compared because the runs share a frozen clock, from which the hits
  // are drawn.
  EXPECT_EQ(saving.out, plain.out);
  EXPECT_EQ(saving.err, "Saved as mine\n");
  expectSuccess(run({"show", "mine"}),
                "mine=bow:str=15,agi=17,min=8,max=14,req-str=10,req-agi=12,ac=4,blow=20,"
                "pierce=5\n");

  // Ended by a run-time error after the form: the answers are kept all the same.
  const Outcome ended = run({"--save-as=first", "--set-ups", folder_}, weaponForm);
  // The input ends at the closing prompt, after the seven weapon fields were answered. The
  // session's own status 62 is kept although the save succeeded.
  EXPECT_EQ(ended.status, 62);
  EXPECT_EQ(ended.err, "Saved as first\n");
  expectSuccess(run({"show", "first"}),
                "first=weapon:str=18,min=5,max=10,req-str=12,ac=3,blow=10,pierce=10\n");
}

TEST_F(SetUpsTest, SaveAsRefusesUpFrontAndSaysWhenNothingWasAnswered) {
  expectSaved(run({"save", "taken", "weapon:"}), "taken");
  // Status 2 and an empty transcript, although the input holds a full session: the name is checked
  // before the first question. The advice differs from that of save, as --force is not offered
  // here.
  expectFailure(run({"--save-as", "taken"}, weaponForm + answers({"e"})), 2,
                "damage-estimator: --save-as: a set-up named 'taken' already exists in " + folder_ +
                    " (remove it or choose another name) (try --help)\n");
  // A folder that cannot be made is found before any answer is typed, not
  // taken for a set-up of that name.
  std::ofstream(root_ / "plain") << "";
  const std::string plain = (root_ / "plain").string();
  // Both paths fail on the same regular file, once as the folder itself and once as its parent, so
  // both messages name that file and not the path given.
  for (const std::string& folder : {plain, plain + "/sub"}) {
    expectFailure(run({"--save-as", "x", "--set-ups", folder}, weaponForm + answers({"e"})), 2,
                  "damage-estimator: --save-as: " + plain + ": is not a folder (try --help)\n");
  }
  expectFailure(run({"--save-as", "a/b"}), 2,
                "damage-estimator: --save-as: the name 'a/b' holds '/' (try --help)\n");
  expectFailure(runProgram({"--save-as", "x"}, "", {}), 2,
                "damage-estimator: --save-as: no folder for the saved set-ups: HOME is not set "
                "(give --set-ups DIR or set DAMAGE_ESTIMATOR_SET_UPS) (try --help)\n");

  // The mode and str are answered and six fields are not, so there is no complete form to keep.
  const Outcome unanswered = run({"--save-as", "half"}, answers({"w", "18"}));
  EXPECT_EQ(unanswered.status, 62);
  EXPECT_EQ(unanswered.err,
            "damage-estimator: nothing saved as half: no form was answered in full\n");
  EXPECT_FALSE(fs::exists(file("half.toml")));
}

TEST(DialogueCommandLine, OptionsEndAtDoubleDashAndHitPointsMayCarryAPlus) {
  const std::string input = weaponForm + answers({"e"});
  const Outcome plain = runProgram({"--enemy-hp", "5"}, input);
  // "+5" must read as 5, and a closing "--" with nothing after it must change nothing; equal
  // transcripts show both.
  const Outcome plus = runProgram({"--enemy-hp", "+5", "--"}, input);
  EXPECT_EQ(plus.status, 0) << plus.err;
  EXPECT_EQ(plus.out, plain.out);
  EXPECT_EQ(runProgram({"--"}, input).out, runProgram({}, input).out);
  // What follows "--" is no longer looked up as an option, so it is refused as an argument, and
  // the session does not start.
  const Outcome after = runProgram({"--", "--exact"}, input);
  EXPECT_EQ(after.status, 2);
  EXPECT_EQ(after.err,
            "damage-estimator: unexpected argument '--exact' (the program asks its questions "
            "itself) (try --help)\n");
  const Outcome control = runProgram({"--enemy-hp", "\x1b]0;x\x07"}, input);
  EXPECT_EQ(control.status, 2);
  EXPECT_EQ(control.err,
            "damage-estimator: --enemy-hp needs a positive number of hit points, not "
            "'\\x1B]0;x\\x07' (try --help)\n");
  // /dev/null is not a folder, so no path below it can be opened, whoever runs the test. The
  // system's reason is left out of the comparison; what counts is that the raw escape byte is
  // absent and its visible form present.
  const Outcome replay = runProgram({"--clock-replay", "/dev/null/\x1b[2J"}, input);
  EXPECT_EQ(replay.status, 2);
  EXPECT_EQ(replay.err.find('\x1b'), std::string::npos) << replay.err;
  EXPECT_NE(replay.err.find("/dev/null/\\x1B[2J: "), std::string::npos) << replay.err;
}

}  // namespace

namespace {

// On a terminal the line comes after the terminal is given back, below the
// session's last line, and the session's screen is the one it always was.
TEST(SaveAsOnATerminal, TheLineFollowsTheSession) {
  // Declared before the pane and so destroyed after it: the folder outlives the terminal whose
  // program writes into it.
  const TemporaryFolder scratch("set-ups-pane");
  ASSERT_TRUE(scratch.made());
  const std::string folder = scratch.string();
  TmuxPane::Options options;
  options.environment = "DAMAGE_ESTIMATOR_SET_UPS=" + folder;
  options.arguments = "--save-as pane";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText("ow mode:"));
  // Eight lines answer the mode and the seven weapon fields: str 10, min 1, max 2, req-str 1, then
  // zeros.
  pane.paste("w\n10\n1\n2\n1\n0\n0\n0\n");
  // The whole simulation runs between the last answer and this prompt, hence the longer limit of
  // 20 seconds.
  ASSERT_TRUE(pane.waitForText("<<e>>xit or <<r>>estart?:", std::chrono::milliseconds(20000)));
  pane.text("e");
  // The bytes are given in hexadecimal: 0d is the carriage return that ends the answer.
  pane.bytes("0d");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_TRUE(pane.settingsRestored());
  const std::vector<std::string> rows = pane.lines();
  // The row count stands for "not found", which the assertion after the loop rejects before the
  // value is used as a starting row.
  std::size_t again = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].find("<<e>>xit or <<r>>estart?: e") != std::string::npos) again = i;
  }
  ASSERT_LT(again, rows.size());
  // Starts at the prompt's own row, so a missing line leaves the two equal and the check fails.
  // The whole row must match, which rules out the text being appended to the session's last line.
  std::size_t saved = again;
  for (std::size_t i = again; i < rows.size(); ++i) {
    if (rows[i] == "Saved as pane") saved = i;
  }
  EXPECT_GT(saved, again) << "the line stands on a row of its own below the session";
  EXPECT_TRUE(fs::exists(folder + "/pane.toml"));
}

}  // namespace

namespace {

// A file name with a control byte is named in the message with the byte
// escaped, whichever layer refuses it.
TEST(FileMessages, NamesWithControlBytesAreQuotedVisibly) {
  // No folder can be created under /proc, even by root, so the failure comes from the file system
  // after the arguments were accepted: status 1. The clock record below fails before the session
  // starts and gives 2.
  const Outcome save = runProgram({"save", "x", "weapon:", "--set-ups", "/proc/\x1b[2J"}, "");
  EXPECT_EQ(save.status, 1);
  EXPECT_EQ(save.err.find('\x1b'), std::string::npos) << save.err;
  EXPECT_NE(save.err.find("/proc/\\x1B[2J"), std::string::npos) << save.err;
  const Outcome record = runProgram({"--clock-record", "/dev/null/\x1b[2J"}, "");
  EXPECT_EQ(record.status, 2);
  EXPECT_EQ(record.err.find('\x1b'), std::string::npos) << record.err;
  EXPECT_NE(record.err.find("/dev/null/\\x1B[2J: cannot record the clock: "), std::string::npos)
      << record.err;
}

}  // namespace

namespace {

// On a real terminal: a name that would clear the screen and retitle the
// window is shown as text, on the line of its message.
TEST(CommandsOnATerminal, OutsideBytesInAMessageStayText) {
  TmuxPane::Options options;
  // An existing shared folder will do, because the name is refused before anything is written
  // there.
  options.environment = "DAMAGE_ESTIMATOR_SET_UPS=/tmp";
  // The doubled backslashes reach the shell as single ones, and its printf turns \033 into an
  // escape and \007 into a bell, so the program receives the real control bytes.
  options.arguments = "save \"$(printf 'x\\033]2;owned\\007\\033[2J')\" weapon:";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 2);
  // Had the terminal obeyed the bytes, the clear-screen sequence would have wiped the beginning of
  // the message, so finding it unbroken on the screen is the proof.
  EXPECT_TRUE(pane.screenContains(
      "damage-estimator: save: the name 'x\\x1B]2;owned\\x07\\x1B[2J' holds a control or a"));
}

}  // namespace
