// `damage-estimator compare --format svg`: the set-ups' damage of one hit
// overlaid in one picture, to a file or to standard output.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

// Shared by both runs of the first test, which adds `--output` to a copy for the file and passes
// the list unchanged for standard output.
const std::vector<std::string> compareTwo = {
    "compare", "sword=weapon:str=60,min=10,max=25,req-str=20",
    "bow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40", "--format", "svg"};

TEST(ComparePicture, TheDistributionsAsAnSvgFile) {
  // mkdtemp replaces the X's in place, so this must be a writable array; afterwards it holds the
  // new folder's path.
  char pattern[] = "/tmp/compare-picture-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::vector<std::string> arguments = compareTwo;
  arguments.insert(arguments.end(), {"--output", dir + "/spread.svg"});
  const Outcome outcome = runProgram(arguments, "", {"HOME=/nonexistent"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::string svg = readFile(dir + "/spread.svg");
  EXPECT_NE(svg.find("<title>damage of one hit</title>"), std::string::npos);
  EXPECT_NE(svg.find(">sword</text>"), std::string::npos);
  EXPECT_NE(svg.find(">bow</text>"), std::string::npos);
  EXPECT_NE(svg.find(">expected 25.76</text>"), std::string::npos);
  // Checks only that the XML is well-formed; a missing xmllint fails here too, as the shell then
  // returns non-zero.
  EXPECT_EQ(std::system(("xmllint --noout --nonet '" + dir + "/spread.svg'").c_str()), 0);

  // The same picture on standard output.
  const Outcome toOutput = runProgram(compareTwo, "", {"HOME=/nonexistent"});
  EXPECT_EQ(toOutput.status, 0);
  EXPECT_EQ(toOutput.out, svg);
  // Reached even when a check above failed, since EXPECT, unlike ASSERT, lets the test go on.
  std::filesystem::remove_all(dir);
}

TEST(ComparePicture, ASetUpWithoutExactFiguresIsAFailure) {
  const Outcome outcome =
      runProgram({"compare", "huge=weapon:max=1e30", "--format", "svg"}, "", {"HOME=/nonexistent"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // rfind from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(outcome.err.rfind("damage-estimator: compare: huge: ", 0), 0u) << outcome.err;
  // The first newline is the last character: exactly one line. Empty text would pass as well, both
  // sides being npos, but the prefix check rejects it.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1);
}

}  // namespace
