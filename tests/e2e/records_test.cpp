// The records of compare and sweep as other programs read them: CSV read
// back by Python's csv module, as a spreadsheet's import or a script would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

const std::vector<std::string> noWrapper;

// The first field and the "mode" field of every record, one line each, as
// Python's csv module reads them (the header's line first).
std::string readByPython(const std::string& csv) {
  const Outcome python = runProgram({"-c",
                                     "import csv, sys\n"
                                     "for r in csv.reader(sys.stdin):\n"
                                     "    print(r[0] + '|' + r[1])\n"},
                                    csv, {"PYTHONIOENCODING=utf-8"}, noWrapper, "/usr/bin/python3");
  EXPECT_EQ(python.status, 0) << python.err;
  return python.out;
}

// A label a spreadsheet would run as a formula gets a leading "'" in CSV,
// and Python's csv module reads the label back with it; JSON keeps it as it is.
TEST(Records, LabelsThatLookLikeFormulasAreQuotedInCsv) {
  const std::vector<std::string> setUps = {"+sword=weapon:min=10,max=25",
                                           "@\"bow\"=bow:min=14,max=30", "axe=weapon:max=9"};
  std::vector<std::string> compare = {"compare"};
  compare.insert(compare.end(), setUps.begin(), setUps.end());
  compare.insert(compare.end(), {"--format", "csv"});
  const Outcome csv = runProgram(compare, "", {"HOME=/nonexistent"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(readByPython(csv.out), "name|mode\n'+sword|weapon\n'@\"bow\"|bow\naxe|weapon\n");

  std::vector<std::string> sweep = {"sweep", "ac=0..5:5"};
  sweep.insert(sweep.end(), setUps.begin(), setUps.end());
  sweep.insert(sweep.end(), {"--format", "csv"});
  const Outcome swept = runProgram(sweep, "", {"HOME=/nonexistent"});
  ASSERT_EQ(swept.status, 0) << swept.err;
  EXPECT_EQ(
      readByPython(swept.out),
      "set-up|mode\n'+sword|weapon\n'+sword|weapon\n'@\"bow\"|bow\n'@\"bow\"|bow\naxe|weapon\n"
      "axe|weapon\n");

  compare.back() = "json";
  const Outcome json = runProgram(compare, "", {"HOME=/nonexistent"});
  EXPECT_NE(json.out.find("\"name\": \"+sword\""), std::string::npos) << json.out;
}

}  // namespace
