// The shell completions, run as the shells run them on partial command lines,
// and typed in the shells themselves on a terminal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "e2e/support/program_run.h"
#include "e2e/support/tmux_pane.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> noWrapper;

// The completions ask the program for the saved names: it is first on PATH.
const std::string programFolder = fs::path(PROGRAM_PATH).parent_path().string();

// What bash's completion function puts in COMPREPLY for `line` (the cursor at
// its end), one entry a line: the text bash puts in place of its own part of
// the word. Run in `folder`.
std::string bashOffers(const std::string& line, const std::vector<std::string>& environment,
                       const fs::path& folder) {
  const std::string script =
      "PATH=$3:$PATH; cd \"$4\" || exit 1\n"
      "source \"$1\"\n"
      "COMP_LINE=$2; COMP_POINT=${#2}\n"
      "_damage_estimator damage-estimator\n"
      "((${#COMPREPLY[@]} == 0)) || printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  const Outcome outcome =
      runProgram({"--norc", "-c", script, "bash", COMPLETIONS_DIR "/damage-estimator.bash", line,
                  programFolder, folder.string()},
                 "", environment, noWrapper, "/bin/bash");
  EXPECT_EQ(outcome.err, "") << line;
  return outcome.out;
}

struct BashCase {
  const char* line;
  const char* offered;
  const char* why;
};

void expectBashOffers(std::span<const BashCase> cases, const std::vector<std::string>& environment,
                      const fs::path& folder) {
  for (const BashCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(bashOffers(c.line, environment, folder), c.offered) << c.line;
  }
}

// What fish offers for `line`: the words only, without their descriptions.
std::string fishOffers(const std::string& line, const std::vector<std::string>& environment,
                       const fs::path& folder) {
  const Outcome outcome =
      runProgram({"--no-config", "-c",
                  "set -gx PATH $argv[3] $PATH; cd $argv[4]; or exit 1; source $argv[1];"
                  " complete -C $argv[2] | string replace -r '\\t.*' ''",
                  COMPLETIONS_DIR "/damage-estimator.fish", line, programFolder, folder.string()},
                 "", environment, noWrapper, "/usr/bin/fish");
  EXPECT_EQ(outcome.err, "") << line;
  return outcome.out;
}

void writeSetUp(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  std::ofstream(folder / (name + ".toml"), std::ios::binary) << "mode = \"weapon\"\nmin = 3\n";
}

void writeEnemy(const fs::path& setUps, const std::string& name) {
  fs::create_directories(setUps / "enemies");
  std::ofstream(setUps / "enemies" / (name + ".toml"), std::ios::binary) << "ac = 40\nhp = 800\n";
}

class Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    writeSetUp(setUps_, "sword");
    std::ofstream(setUps_ / "longbow.toml") << "mode = \"bow\"\n";
    std::ofstream(setUps_ / "notes.txt") << "not a set-up\n";
  }
  std::vector<std::string> environment() const {
    return {"DAMAGE_ESTIMATOR_SET_UPS=" + setUps_.string(), "HOME=/nonexistent"};
  }
  TemporaryFolder scratch_{"damage-estimator-completion"};
  fs::path setUps_ = scratch_.path() / "set-ups";
};

TEST_F(Completion, BashOffersCommandsOptionsFieldsFormatsAndSavedNames) {
  const BashCase cases[] = {
      {"damage-estimator ",
       "compare\nsweep\nrace\nbreak-even\nexplain\nallocate\nsave\nlist\nshow\nremove\nenemy\n",
       "the subcommands"},
      {"damage-estimator allocate --goal hits", "hits-50\nhits-90\nhits-99\nhits-to-kill\n",
       "the goals"},
      {"damage-estimator allocate --format ", "text\ncsv\njson\nmarkdown\n", "allocate's formats"},
      {"damage-estimator allocate 20 str,a", "str,agi\nstr,ac\n", "the fields, one after a comma"},
      {"damage-estimator allocate 20 str ", "longbow\nsword\nweapon:\nbow:\n", "then the set-up"},
      {"damage-estimator explain --f", "--format\n", "explain's options"},
      {"damage-estimator race --format ", "text\ncsv\njson\nmarkdown\n", "race's formats"},
      {"damage-estimator race sword ", "longbow\nsword\nweapon:\nbow:\n", "race's set-ups"},
      {"damage-estimator b", "break-even\n", "break-even by its start"},
      {"damage-estimator break-even --r", "--range\n", "break-even's options"},
      {"damage-estimator break-even a", "agi\nac\n", "break-even's field first"},
      {"damage-estimator break-even --range 0..9 ac l", "longbow\n", "then its set-ups"},
      {"damage-estimator break-even ac sword longbow ", "", "two set-ups at most"},
      {"damage-estimator co", "compare\n", "a subcommand by its start"},
      {"damage-estimator --hi", "--histogram\n", "the dialogue's options"},
      {"damage-estimator compare --fo", "--format\n", "a subcommand's own options"},
      {"damage-estimator compare --format ", "text\ncsv\njson\nsvg\nmarkdown\n", "the formats"},
      {"damage-estimator compare ", "longbow\nsword\nweapon:\nbow:\n",
       "saved names from the folder, then the modes"},
      {"damage-estimator compare weapon:s", "str=\n", "a weapon field"},
      {"damage-estimator compare weapon:min=3,a", "3,ac=\n", "weapon has no agi"},
      {"damage-estimator compare long=bow:min=3,req-", "3,req-str=\n3,req-agi=\n",
       "bash's own word starts after the last ="},
      {"damage-estimator show ", "longbow\nsword\n", "only saved names"},
      {"damage-estimator show 'lo", "longbow'\n", "inside quotes, closed again"},
      {"damage-estimator sweep a", "agi=\nac=\n", "a sweep starts with its field"},
      {"damage-estimator sweep ac=0..100:5 s", "sword\nstr=\n", "then set-ups, or a second range"},
      {"damage-estimator sweep ac=0..100:5 str=0..9 s", "sword\n", "after two ranges set-ups"},
      {"damage-estimator sweep --y-scale ", "auto\nlinear\nlog\n", "the scales"},
      {"damage-estimator compare sword,m", "sword,min=\nsword,max=\n", "a what-if's fields"},
  };
  expectBashOffers(cases, environment(), scratch_.path());
}

// Saved enemies come from `enemy list` of the same folder, for --enemy,
// --vs (after each comma) and the enemy commands.
TEST_F(Completion, EveryShellOffersTheEnemyCommandsAndSavedEnemies) {
  writeEnemy(setUps_, "troll");
  writeEnemy(setUps_, "goblin");
  const BashCase cases[] = {
      {"damage-estimator en", "enemy\n", "the command"},
      {"damage-estimator enemy ", "save\nlist\nshow\nremove\n", "its own commands"},
      {"damage-estimator enemy show ", "goblin\ntroll\n", "saved enemies, not set-ups"},
      {"damage-estimator enemy save big ", "goblin\ntroll\nac=\n", "an enemy to keep"},
      {"damage-estimator compare --e", "--enemy\n--enemy-hp\n", "the option"},
      {"damage-estimator compare sword --enemy t", "troll\n", "a saved enemy"},
      {"damage-estimator compare sword --vs goblin,", "goblin,goblin\ngoblin,troll\ngoblin,ac=\n",
       "--vs goes on after a comma"},
      {"damage-estimator compare --v", "--vs\n", "the table's option"},
      {"damage-estimator compare sword --figure hits-", "hits-to-kill\nhits-50\nhits-90\nhits-99\n",
       "the table's figures"},
      {"damage-estimator race --e", "--enemy\n--enemy-hp\n", "race's enemy options"},
      {"damage-estimator race sword --enemy t", "troll\n", "race's saved enemy"},
      {"damage-estimator break-even --a", "--ac\n", "break-even's armour class"},
      {"damage-estimator break-even --enemy troll a", "agi\nac\n", "the enemy is no field"},
  };
  expectBashOffers(cases, environment(), scratch_.path());
  const fs::path here = scratch_.path();
  EXPECT_EQ(fishOffers("damage-estimator enemy show ", environment(), here), "goblin\ntroll\n");
  EXPECT_EQ(fishOffers("damage-estimator compare sword --vs goblin,t", environment(), here),
            "goblin,troll\n");
  EXPECT_EQ(fishOffers("damage-estimator compare sword --enemy ", environment(), here),
            "ac=\ngoblin\ntroll\n");
  EXPECT_EQ(fishOffers("damage-estimator show ", environment(), here), "longbow\nsword\n");
  EXPECT_EQ(fishOffers("damage-estimator race sword --enemy ", environment(), here),
            "ac=\ngoblin\ntroll\n");
  EXPECT_EQ(fishOffers("damage-estimator break-even --enemy troll a", environment(), here),
            "ac\nagi\n");
}

TEST_F(Completion, FishOffersTheSameWords) {
  const fs::path here = scratch_.path();
  EXPECT_EQ(fishOffers("damage-estimator show ", environment(), here), "longbow\nsword\n");
  EXPECT_EQ(fishOffers("damage-estimator compare --format ", environment(), here),
            "csv\njson\nmarkdown\nsvg\ntext\n");
  EXPECT_EQ(fishOffers("damage-estimator compare bow:a", environment(), here),
            "bow:ac=\nbow:agi=\n");
  EXPECT_EQ(fishOffers("damage-estimator race --format ", environment(), here),
            "csv\njson\nmarkdown\ntext\n");
  EXPECT_EQ(fishOffers("damage-estimator break-even --range 0..9 a", environment(), here),
            "ac\nagi\n");
  EXPECT_EQ(fishOffers("damage-estimator break-even ac lo", environment(), here), "longbow\n");
  EXPECT_EQ(fishOffers("damage-estimator sweep --y-scale ", environment(), here),
            "auto\nlinear\nlog\n");
  EXPECT_EQ(fishOffers("damage-estimator sweep ac=0..9 s", environment(), here), "str=\nsword\n");
  EXPECT_EQ(fishOffers("damage-estimator sweep ac=0..9 str=0..9 s", environment(), here),
            "sword\n");
}

// zsh reads its completion functions only in an interactive shell (typed in
// below); here the file must at least parse.
TEST_F(Completion, ZshFunctionParses) {
  const Outcome outcome =
      runProgram({"-n", COMPLETIONS_DIR "/_damage-estimator"}, "", {}, noWrapper, "/usr/bin/zsh");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

// Names that a shell would run, expand or split are offered as they are,
// quoted: nothing of them runs while completing, and the offered text read
// by a shell is the name again.
TEST_F(Completion, BashOffersHostileNamesQuotedAndRunsNothing) {
  fs::remove_all(setUps_);
  const fs::path here = scratch_.path();
  for (const char* name : {"$(touch PWNED)", "`touch PWNED`", "$(id)", "a b", "it's",
                           "x;touch PWNED|y&z", "*", "!x", "\"q\"", "(x)", "'q"}) {
    writeSetUp(setUps_, name);
  }
  writeSetUp(setUps_, "a\nb");  // not a name: the program skips it
  const std::string all = bashOffers("damage-estimator show ", environment(), here);
  EXPECT_EQ(all,
            "'!x'\n'\"q\"'\n'$(id)'\n'$(touch PWNED)'\n''\\''q'\n'(x)'\n'*'\n'`touch PWNED`'\n"
            "'a b'\n'it'\\''s'\n'x;touch PWNED|y&z'\n");
  std::istringstream offers(all);
  for (std::string offer; std::getline(offers, offer);) {
    const Outcome read = runShell("cd '" + here.string() + "' && printf '%s\\n' " + offer);
    EXPECT_TRUE(fs::exists(setUps_ / (read.out.substr(0, read.out.size() - 1) + ".toml")))
        << offer << " reads back as " << read.out;
  }

  const BashCase cases[] = {
      {"damage-estimator show it", "'it'\\''s'\n", "a quote in the name"},
      {"damage-estimator show 'it", "it'\\''s'\n", "inside single quotes"},
      {"damage-estimator show \"it", "it's\"\n", "inside double quotes"},
      {"damage-estimator show \"!", "\"\"'!'\"x\"\n",
       "history's ! out of the double quotes, which readline would not double"},
      {"damage-estimator show '",
       "!x'\n\"q\"'\n$(id)'\n$(touch PWNED)'\n''\\''q'\n(x)'\n*'\n"
       "`touch PWNED`'\na b'\nit'\\''s'\nx;touch PWNED|y&z'\n",
       "after an opening quote"},
      {"damage-estimator show \\$", "'$(id)'\n'$(touch PWNED)'\n", "a $ written literally"},
      {"damage-estimator show a\\ ", "'a b'\n", "a blank written literally"},
      {"damage-estimator show $", "", "a $ the shell would expand"},
      {"damage-estimator show `touch PWNED`", "", "a command the shell would run"},
      {"damage-estimator compare x", "'x;touch PWNED|y&z'\n", "set-ups of compare too"},
  };
  expectBashOffers(cases, environment(), here);
  EXPECT_FALSE(fs::exists(here / "PWNED")) << "a name ran a command";
}

// Each shell finds the folder the program would use: the line's --set-ups
// word as the shell passes it (a ~, quotes, blanks) and, without one, the
// program's own rule (a relative XDG_CONFIG_HOME is not used).
TEST_F(Completion, EachShellAsksTheProgramForTheFolderOfTheLine) {
  const fs::path here = scratch_.path();
  const fs::path home = here / "home";
  writeSetUp(home / "builds", "built");
  writeSetUp(here / "my folder", "spaced");
  writeSetUp(here / "~" / "builds", "literal");  // --set-ups=~/builds: no ~ after "="
  writeSetUp(home / ".config" / "damage-estimator", "homely");
  writeSetUp(here / "config" / "damage-estimator", "relative");
  writeSetUp(here / "xdg" / "damage-estimator", "absolute");
  const std::vector<std::string> byHome = {"HOME=" + home.string(), "XDG_CONFIG_HOME=config"};
  const std::vector<std::string> byXdg = {"HOME=" + home.string(),
                                          "XDG_CONFIG_HOME=" + (here / "xdg").string()};
  struct Case {
    const char* line;
    std::vector<std::string> environment;
    const char* offered;
  };
  const Case cases[] = {
      {"damage-estimator show --set-ups ~/builds ", byHome, "built\n"},
      {"damage-estimator show --set-ups '~/builds' ", byHome, "literal\n"},
      {"damage-estimator show --set-ups=~/builds ", byHome, "literal\n"},
      {"damage-estimator show --set-ups 'my folder' ", byHome, "spaced\n"},
      {"damage-estimator show --set-ups my\\ folder ", byHome, "spaced\n"},
      {"damage-estimator show --set-ups=\"my folder\" ", byHome, "spaced\n"},
      {"damage-estimator show ", byHome, "homely\n"},
      {"damage-estimator show ", byXdg, "absolute\n"},
      {"damage-estimator show --set-ups \"$(touch PWNED)\" ", byHome, ""},
      {"damage-estimator show --set-ups ~root/x ", byHome, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(bashOffers(c.line, c.environment, here), c.offered) << "bash";
    // fish passes '~/builds' quoted and ~/builds alike: it takes quotes off first.
    if (std::string_view(c.line).find("'~") == std::string_view::npos) {
      EXPECT_EQ(fishOffers(c.line, c.environment, here), c.offered) << "fish";
    }
  }
  EXPECT_FALSE(fs::exists(here / "PWNED"));
}

// The shells as a user has them, on a terminal: a part of a name, Tab, and
// Enter runs what was completed.
class ShellOnATerminal : public Completion {
 protected:
  struct Shell {
    const char* name;
    std::string program;
    std::string arguments;
  };
  // A pane with `shell`, the completion loaded, the prompt "$ " and the
  // program first on PATH.
  std::unique_ptr<TmuxPane> start(const Shell& shell) {
    const fs::path rc = scratch_.path() / "rc";
    fs::create_directories(rc);
    std::ofstream(rc / "bashrc") << "PS1='$ '\nsource " COMPLETIONS_DIR "/damage-estimator.bash\n";
    std::ofstream(rc / ".zshrc") << "PS1='$ '\nfpath=(" COMPLETIONS_DIR
                                    " $fpath)\nautoload -U compinit && compinit -u -D\n";
    std::ofstream(rc / "init.fish")
        << "function fish_prompt; echo -n '$ '; end\nfunction fish_greeting; end\n"
           "source " COMPLETIONS_DIR "/damage-estimator.fish\n";
    TmuxPane::Options options;
    options.columns = 120;
    options.program = shell.program;
    options.arguments = shell.arguments;
    options.environment = "PATH=" + programFolder + ":/usr/bin:/bin ZDOTDIR=" + rc.string() +
                          " DAMAGE_ESTIMATOR_SET_UPS=" + setUps_.string() +
                          " HOME=" + scratch_.string();
    auto pane = std::make_unique<TmuxPane>(options);
    // Ready when the prompt shows.
    EXPECT_TRUE(pane->waitFor([&] { return pane->row(1).rfind("$", 0) == 0; })) << shell.name;
    return pane;
  }

  // bash, zsh and fish as start() starts them, each with the completion.
  std::vector<Shell> shells() const {
    const std::string rc = (scratch_.path() / "rc").string();
    return {
        {"bash", "/bin/bash", "--noprofile --rcfile " + rc + "/bashrc -i"},
        {"zsh", "/usr/bin/zsh", "-i"},
        {"fish", "/usr/bin/fish", "--no-config -C 'source " + rc + "/init.fish'"},
    };
  }

  struct Typed {
    const char* typed;  // a line up to a part of a word
    const char* shown;  // what the program prints once Tab has completed it
  };
  // Each line, Tab and Enter: the shell reads Enter once the completion is in.
  static void typeEach(TmuxPane& pane, std::span<const Typed> lines) {
    for (const Typed& line : lines) {
      SCOPED_TRACE(line.typed);
      pane.text(line.typed);
      pane.keys({"Tab", "Enter"});
      EXPECT_TRUE(pane.waitForText(line.shown));
    }
  }
};

TEST_F(ShellOnATerminal, HostileNamesCompleteQuotedAndRunAsSetUps) {
  for (const char* name : {"$(touch PWNED)", "`touch PWNED`", "it's", "x;touch PWNED|y&z"}) {
    writeSetUp(setUps_, name);
  }
  const Typed cases[] = {
      {"damage-estimator show '$(t", "'$(touch PWNED)'=weapon:"},
      {"damage-estimator show \\`", "'`touch PWNED`'=weapon:"},
      {"damage-estimator show it", "'it'\\''s'=weapon:"},
      {"damage-estimator show x", "'x;touch PWNED|y&z'=weapon:"},
  };
  for (const Shell& shell : shells()) {
    SCOPED_TRACE(shell.name);
    const std::unique_ptr<TmuxPane> pane = start(shell);
    typeEach(*pane, cases);
    EXPECT_FALSE(fs::exists(pane->scratchFile("PWNED"))) << "a name ran a command";
  }
}

// A saved enemy completed by Tab in each shell, as a user types it.
TEST_F(ShellOnATerminal, SavedEnemiesCompleteInEveryShell) {
  writeEnemy(setUps_, "troll");
  const Typed cases[] = {
      {"damage-estimator enemy show tr", "troll=ac=40,hp=800"},
      {"damage-estimator compare weapon:min=3 --format csv --enemy tr", "weapon-1,weapon,troll,"},
  };
  for (const Shell& shell : shells()) {
    SCOPED_TRACE(shell.name);
    const std::unique_ptr<TmuxPane> pane = start(shell);
    typeEach(*pane, cases);
  }
}

// zsh, which completes only when interactive, finds the folder of the line
// as bash and fish do above: each folder holds one name, which Tab puts in.
TEST_F(ShellOnATerminal, ZshAsksTheProgramForTheFolderOfTheLine) {
  const fs::path here = scratch_.path();
  writeSetUp(here / "builds", "built");
  writeSetUp(here / "my folder", "spaced");
  writeSetUp(here / "~" / "builds", "literal");
  writeSetUp(here / ".config" / "damage-estimator", "homely");  // HOME is the scratch folder
  writeSetUp(here / "config" / "damage-estimator", "relative");
  const std::unique_ptr<TmuxPane> pane =
      start({"zsh", "/usr/bin/env", "-u DAMAGE_ESTIMATOR_SET_UPS XDG_CONFIG_HOME=config zsh -i"});
  pane->text("cd " + here.string() + " && clear");
  pane->keys({"Enter"});
  const Typed cases[] = {
      {"damage-estimator show --set-ups ~/builds ", "built=weapon:"},
      {"damage-estimator show --set-ups=~/builds ", "literal=weapon:"},
      {"damage-estimator show --set-ups 'my folder' ", "spaced=weapon:"},
      {"damage-estimator show --set-ups my\\ folder ", "spaced=weapon:"},
      {"damage-estimator show ", "homely=weapon:"},
  };
  typeEach(*pane, cases);
}

}  // namespace
