// `damage-estimator sweep` as a user runs it: the outputs of one sweep of two
// set-ups compared byte for byte with the files in data/, its picture
// written to a file, and the sweeps it refuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// A sword whose armour piercing overtakes a bow's larger base damage as the
// enemy's armour class rises.
const std::vector<std::string> twoSetUps = {
    "ac=0..40:5", "sword=weapon:str=60,min=10,max=25,req-str=20,pierce=30",
    "bow=bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40"};

// Inline set-ups only: no folder of saved ones is needed.
const std::string noSavedSetUps = "HOME=/nonexistent";

std::vector<std::string> sweepOf(std::vector<std::string> extra) {
  std::vector<std::string> arguments = {"sweep"};
  arguments.insert(arguments.end(), twoSetUps.begin(), twoSetUps.end());
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

struct Golden {
  const char* file;
  std::vector<std::string> extra;
  std::vector<std::string> environment;
};

TEST(SweepCommand, OutputsAreTheGoldenOnes) {
  const Golden goldens[] = {
      {"sweep_two_ascii.txt", {}, {"LANG=C"}},
      {"sweep_two_utf8.txt", {}, {"LANG=C.UTF-8"}},
      // Redirected: no colours and no bold, whatever the locale says.
      {"sweep_two_utf8.txt", {"--format", "text"}, {"LC_ALL=en_US.UTF-8", "TERM=xterm"}},
      // A chance: its axis runs from 0% to 100%.
      {"sweep_two_zero_chance_ascii.txt", {"--figure", "zero-chance"}, {"LANG=C"}},
      {"sweep_two.csv", {"--format", "csv", "--enemy-hp", "100"}, {}},
      {"sweep_two.json", {"--format=json", "--enemy-hp=100", "--figure", "p25"}, {}},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.file);
    std::vector<std::string> environment = golden.environment;
    environment.push_back(noSavedSetUps);
    const Outcome outcome = runProgram(sweepOf(golden.extra), "", environment);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, transcript(golden.file));
  }
}

// Hits to kill from 17 to 18,000 and "never": a log scale, chosen for the
// span, with its own row for never; --y-scale linear keeps it linear.
TEST(SweepCommand, AWideSpanTakesALogScale) {
  std::vector<std::string> arguments = {"sweep",      "ac=0..60:5", twoSetUps[1], twoSetUps[2],
                                        "--enemy-hp", "500",        "--figure",   "hits-to-kill"};
  const Outcome log = runProgram(arguments, "", {noSavedSetUps, "LANG=C.UTF-8"}, {});
  EXPECT_EQ(log.status, 0) << log.err;
  EXPECT_EQ(log.out, transcript("sweep_two_kill_log.txt"));
  arguments.insert(arguments.end(), {"--y-scale", "linear"});
  const Outcome linear = runProgram(arguments, "", {noSavedSetUps, "LANG=C.UTF-8"}, {});
  EXPECT_EQ(linear.status, 0) << linear.err;
  EXPECT_NE(linear.out.find("\nexpected hits to kill\n"), std::string::npos) << linear.out;
  EXPECT_NE(linear.out.find("\n15000 \u2524"), std::string::npos) << linear.out;
  arguments.back() = "logarithmic";
  const Outcome bad = runProgram(arguments, "", {noSavedSetUps}, {});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "damage-estimator: sweep: --y-scale must be auto, linear or log, not 'logarithmic' "
            "(did you mean log?) (try --help)\n");
}

TEST(SweepCommand, WritesThePictureToAFile) {
  const TemporaryFolder scratch("sweep-command");
  ASSERT_TRUE(scratch.made());
  const std::string dir = scratch.string();
  const std::string path = dir + "/ac.svg";
  const Outcome outcome =
      runProgram(sweepOf({"--format", "svg", "--output", path}), "", {noSavedSetUps});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::string svg = readFile(path);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<title>expected damage by ac</title>"), std::string::npos);
  EXPECT_NE(svg.find(">sword</text>"), std::string::npos);
  EXPECT_NE(svg.find(">bow</text>"), std::string::npos);
  // What both share, under the title.
  EXPECT_NE(svg.find(">every set-up: blow=0</text>"), std::string::npos) << svg;
  // Folders are refused and nothing is left behind.
  const Outcome folder =
      runProgram(sweepOf({"--format", "svg", "--output", dir}), "", {noSavedSetUps});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "damage-estimator: sweep: " + dir + ": is a folder\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(SweepCommand, BadSweepsAreOneLineUsageErrors) {
  const std::string sword = "sword=weapon:min=10,max=25";
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"sweep", "armour=0..9", sword},
       "sweep range 'armour=0..9': unknown field 'armour' (fields: str, agi, min, max, req-str, "
       "req-agi, ac, blow, pierce)"},
      {{"sweep", "agi=0..9", "bow:min=1", sword},
       "sweep range 'agi=0..9': sword has no field agi (a weapon has str, min, max, req-str, ac, "
       "blow, pierce)"},
      {{"sweep", "ac=9..0", sword}, "sweep range 'ac=9..0': from '9' is after to '0'"},
      {{"sweep", "ac=0..9:0", sword}, "sweep range 'ac=0..9:0': step '0' is not above 0"},
      {{"sweep", "ac=0..9:-2", sword}, "sweep range 'ac=0..9:-2': step '-2' is not above 0"},
      {{"sweep", "ac=0..2000:1.5", sword}, "sweep range 'ac=0..2000:1.5': more than 1001 values"},
      {{"sweep", "ac=0..1e39", sword}, "sweep range 'ac=0..1e39': to: '1e39': Overflow"},
      {{"sweep", "ac=0..&HZZ", sword}, "sweep range 'ac=0..&HZZ': to: '&HZZ' is not a number"},
      {{"sweep", "ac=0..\x1b[2J", sword},
       "sweep range 'ac=0..\\x1B[2J': to: '\\x1B[2J' is not a number"},
      {{"sweep", "ac=0..9", sword, "--figure", "p0"},
       "sweep: figure 'p0': a percentile is p1 to p99"},
      {{"sweep", "ac=0..9", sword, "--figure", "hits-to-kill"},
       "sweep: --figure hits-to-kill needs --enemy-hp N (or an enemy with hit points)"},
      {{"sweep", "ac=0..9", sword, "--ac", "30"},
       "sweep: the range sets the armour class, and so does --ac: give --enemy-hp N for the hit "
       "points alone"},
      {{"sweep", "ac=0..9", sword, "--enemy-hp", "0"},
       "sweep: --enemy-hp needs a positive number of hit points, not '0'"},
      {{"sweep", "ac=0..9", sword, "--format", "png"},
       "sweep: --format must be text, csv, json, svg or markdown, not 'png'"},
      {{"sweep", "ac=0..9", sword, "--format", "jsno"},
       "sweep: --format must be text, csv, json, svg or markdown, not 'jsno' (did you mean json?)"},
      {{"sweep", "ac=0..9", "sword=weapon:min=x"},
       "set-up 'sword=weapon:min=x': min: 'x' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Outcome outcome = runProgram(c.arguments, "", {noSavedSetUps});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "damage-estimator: " + c.error + " (try --help)\n");
  }
}

// Every point is priced up front and so is the whole sweep: eight set-ups
// over 1001 values of a wide damage range against a huge enemy would run for
// minutes, silently where no terminal shows progress; refused at once.
TEST(SweepCommand, ASweepTooCostlyAltogetherIsRefusedUpFront) {
  std::vector<std::string> arguments = {"sweep", "max=0..1e7:1e4"};
  for (int i = 1; i <= 8; ++i) {
    arguments.push_back("s" + std::to_string(i) + "=weapon:min=" + std::to_string(i) +
                        ",max=" + std::to_string(i + 10));
  }
  arguments.insert(arguments.end(), {"--enemy-hp", "1e9", "--format", "json"});
  const Outcome outcome = runProgram(arguments, "", {noSavedSetUps});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "damage-estimator: sweep: its 8008 points would take more than about a minute to "
            "work out altogether\n");
}

// A label of 64 bytes keeps the table within 80 columns: cut to the room
// beside the other set-up.
TEST(SweepCommand, ALongLabelIsCutToTheWidth) {
  const std::string label(64, 'x');
  const Outcome outcome =
      runProgram({"sweep", "ac=0..10:5", label + "=weapon:min=10,max=25", "bow:min=5,max=9"}, "",
                 {noSavedSetUps});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::size_t heading = outcome.out.find("\n\n") + 2;
  EXPECT_EQ(outcome.out.substr(heading, outcome.out.find('\n', heading) - heading),
            "          ac " + std::string(52, 'x') + "~        bow-2");
}

TEST(SweepCommand, HelpShowsAnExample) {
  const Outcome outcome = runProgram({"sweep", "--help"}, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("damage-estimator sweep ac=0..40:5 \\\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("--figure"), std::string::npos);
  // The positionals by their names alone, without the parser's type.
  EXPECT_NE(outcome.out.find("\n  RANGE REQUIRED"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("\n  SET-UP ... REQUIRED"), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.out.find("TEXT"), std::string::npos) << outcome.out;
  for (std::size_t start = 0, end; (end = outcome.out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << outcome.out.substr(start, end - start);
  }
}

}  // namespace
