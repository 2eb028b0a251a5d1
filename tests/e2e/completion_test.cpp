// The shell completions, run as the shells run them on partial command lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> noWrapper;

// The words bash's completion function offers for `line` (the cursor at its
// end), one per line, as bash would put them in place of its current word.
std::string bashOffers(const std::string& line, const fs::path& setUps) {
  const std::string script =
      "source \"$1\"\n"
      "COMP_LINE=$2; COMP_POINT=${#2}\n"
      "read -r -a COMP_WORDS <<<\"$2\"; COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
      "[[ $2 == *' ' ]] && COMP_CWORD=$(( COMP_CWORD + 1 ))\n"
      "_damage_estimator\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  const Outcome outcome = runProgram(
      {"--norc", "-c", script, "bash", COMPLETIONS_DIR "/damage-estimator.bash", line}, "",
      {"DAMAGE_ESTIMATOR_SET_UPS=" + setUps.string(), "HOME=/nonexistent"}, noWrapper, "/bin/bash");
  EXPECT_EQ(outcome.err, "") << line;
  return outcome.out;
}

// What fish offers for `line`: the words only, without their descriptions.
std::string fishOffers(const std::string& line, const fs::path& setUps) {
  const Outcome outcome = runProgram(
      {"--no-config", "-c", "source $argv[1]; complete -C $argv[2] | string replace -r '\\t.*' ''",
       COMPLETIONS_DIR "/damage-estimator.fish", line},
      "", {"DAMAGE_ESTIMATOR_SET_UPS=" + setUps.string(), "HOME=/nonexistent"}, noWrapper,
      "/usr/bin/fish");
  return outcome.out;
}

class Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    std::ofstream(setUps_ / "sword.toml") << "mode = \"weapon\"\n";
    std::ofstream(setUps_ / "longbow.toml") << "mode = \"bow\"\n";
    std::ofstream(setUps_ / "notes.txt") << "not a set-up\n";
  }
  TemporaryFolder scratch_{"damage-estimator-completion"};
  fs::path setUps_ = scratch_.path();
};

TEST_F(Completion, BashOffersCommandsOptionsFieldsFormatsAndSavedNames) {
  struct Case {
    const char* line;
    const char* offered;
    const char* why;
  };
  const Case cases[] = {
      {"damage-estimator ", "compare\nsweep\nsave\nlist\nshow\nremove\n", "the subcommands"},
      {"damage-estimator co", "compare\n", "a subcommand by its start"},
      {"damage-estimator --hi", "--histogram\n", "the dialogue's options"},
      {"damage-estimator compare --f", "--format\n", "a subcommand's own options"},
      {"damage-estimator compare --format ", "text\ncsv\njson\nsvg\n", "the formats"},
      {"damage-estimator compare ", "longbow\nsword\nweapon:\nbow:\n",
       "saved names from the folder, then the modes"},
      {"damage-estimator compare weapon:s", "str=\n", "a weapon field"},
      {"damage-estimator compare weapon:min=3,a", "3,ac=\n", "weapon has no agi"},
      {"damage-estimator compare long=bow:min=3,req-", "3,req-str=\n3,req-agi=\n",
       "bash's own word starts after the last ="},
      {"damage-estimator show ", "longbow\nsword\n", "only saved names"},
      {"damage-estimator sweep a", "agi=\nac=\n", "a sweep starts with its field"},
      {"damage-estimator sweep ac=0..100:5 s", "sword\n", "then set-ups"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(bashOffers(c.line, setUps_), c.offered) << c.line;
  }
}

TEST_F(Completion, FishOffersTheSameWords) {
  EXPECT_EQ(fishOffers("damage-estimator show ", setUps_), "longbow\nsword\n");
  EXPECT_EQ(fishOffers("damage-estimator compare --format ", setUps_), "csv\njson\nsvg\ntext\n");
  EXPECT_EQ(fishOffers("damage-estimator compare bow:a", setUps_), "bow:ac=\nbow:agi=\n");
}

// zsh reads its completion functions only in an interactive shell; here the
// file must at least parse.
TEST_F(Completion, ZshFunctionParses) {
  const Outcome outcome =
      runProgram({"-n", COMPLETIONS_DIR "/_damage-estimator"}, "", {}, noWrapper, "/usr/bin/zsh");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

}  // namespace
