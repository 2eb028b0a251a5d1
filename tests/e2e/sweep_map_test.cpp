// `damage-estimator sweep FIELD=.. FIELD=.. SET-UP...` as a user runs it:
// the map's text in UTF-8 and ASCII byte for byte with the files in data/,
// its picture cell by cell in each set-up's colour, the maps it refuses.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "charts/palette.h"
#include "e2e/support/program_run.h"
#include "support/svg_picture.h"
#include "support/temporary_folder.h"

namespace {

// The set-ups are given inline and shared by the tests below. Their order in a command line
// matters: the picture test takes a set-up's position as its index for name, colour and CSV block.
const std::string sword = "sword=weapon:str=60,min=10,max=25,req-str=20,blow=10,pierce=20";
const std::string axe = "axe=weapon:str=60,min=14,max=30,req-str=30";
const std::string bow = "bow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,pierce=10";
const std::string noSavedSetUps = "HOME=/nonexistent";
// A map reads no clock: the program runs without the frozen clock's wrapper.
const std::vector<std::string> noWrapper;

TEST(SweepMap, TheTextIsTheGoldenOne) {
  struct Golden {
    const char* file;
    std::vector<std::string> arguments;
    const char* locale;
  };
  // Steps of 5 give 21 strengths by 13 armour classes, 273 cells for each set-up; the single
  // set-up below uses strength steps of 10, so 11 by 13.
  const std::vector<std::string> three = {"sweep", "str=20..120:5", "ac=0..60:5", sword, axe, bow};
  const std::vector<std::string> one = {"sweep", "str=20..120:10", "ac=0..60:5", sword};
  const Golden goldens[] = {
      {"map_three_utf8.txt", three, "LANG=C.UTF-8"},
      {"map_three_ascii.txt", three, "LANG=C"},
      {"map_one_utf8.txt", one, "LANG=C.UTF-8"},
      {"map_one_ascii.txt", one, "LANG=C"},
  };
  for (const Golden& golden : goldens) {
    // The four cases share the same expectations, so the trace tells which expected file a failure
    // belongs to.
    SCOPED_TRACE(golden.file);
    const Outcome outcome =
        runProgram(golden.arguments, "", {noSavedSetUps, golden.locale}, noWrapper);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, transcript(golden.file));
  }
}

// The picture and the CSV of one map: each cell's pixels in the colour of
// the set-up the CSV says is best there.
TEST(SweepMap, ThePicturesCellsInTheirSetUpsColours) {
  const TemporaryFolder scratch("sweep-map");
  ASSERT_TRUE(scratch.made());
  const std::string svgPath = scratch.string() + "/map.svg";
  const std::vector<std::string> map = {"sweep", "str=20..120:20", "ac=0..60:12", sword, axe, bow};
  // Both runs start from the same arguments, so the CSV's records and the picture's cells describe
  // one grid and can be compared by position.
  std::vector<std::string> asSvg = map;
  asSvg.insert(asSvg.end(), {"--format", "svg", "--output", svgPath});
  const Outcome written = runProgram(asSvg, "", {noSavedSetUps}, noWrapper);
  ASSERT_EQ(written.status, 0) << written.err;
  std::vector<std::string> asCsv = map;
  asCsv.insert(asCsv.end(), {"--format", "csv"});
  const Outcome csv = runProgram(asCsv, "", {noSavedSetUps}, noWrapper);
  ASSERT_EQ(csv.status, 0) << csv.err;

  const std::string svg = readFile(svgPath);
  const ScratchDirectory dir;
  std::string error;
  Picture picture;
  ASSERT_TRUE(renderSvg(svg, dir / "map", picture, error)) << error;
  // The frame around the cells: 6 columns by 6 rows.
  std::smatch frame;
  // The first unfilled rectangle with its attributes in this order is taken as the frame. The raw
  // string needs its own delimiter because the pattern contains a parenthesis followed by a quote,
  // which would end a plain one.
  ASSERT_TRUE(std::regex_search(
      svg, frame,
      std::regex(
          R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)" fill="none")re")));
  const double left = std::stod(frame[1]);
  const double top = std::stod(frame[2]);
  const double width = std::stod(frame[3]);
  const double height = std::stod(frame[4]);
  const std::vector<std::string> names = {"sword", "axe", "bow"};
  std::istringstream lines(csv.out);
  std::string line;
  // Taking the heading off here makes the first data line record 0 in the loop below. The carriage
  // return stays because getline strips only the line feed.
  std::getline(lines, line);
  EXPECT_EQ(line, "set-up,mode,str,ac,figure,best\r");
  int checked = 0;
  int none = 0;
  std::vector<bool> bestSomewhere(3, false);
  // One entry per cell, 6 strengths by 6 armour classes; -1 stays where no set-up is marked best.
  std::vector<int> bestOf(36, -1);
  for (int record = 0; std::getline(lines, line); ++record) {
    // The records come in blocks of 36, one block per set-up: record 40 is cell 4 (40 % 36) of
    // set-up 1 (40 / 36), the axe.
    if (line.ends_with("true\r")) bestOf[static_cast<std::size_t>(record % 36)] = record / 36;
  }
  for (int cell = 0; cell < 36; ++cell) {
    const int column = cell % 6;
    const int row = cell / 6;
    const int x = static_cast<int>(left + (column + 0.5) * width / 6);
    // Samples the middle of the cell, away from its edges. Picture y grows downwards while rows
    // count from the bottom: with top 20 and height 360, row 0 is read at 350 and row 5 at 50.
    const int y = static_cast<int>(top + height - (row + 0.5) * height / 6);
    const int best = bestOf[static_cast<std::size_t>(cell)];
    const Pixel want = colourOf(best < 0 ? ink::level : seriesLook(best).colour);
    EXPECT_TRUE(near(picture.at(x, y), want, 6)) << "cell " << cell;
    if (best >= 0) bestSomewhere[static_cast<std::size_t>(best)] = true;
    none += best < 0;
    ++checked;
  }
  EXPECT_EQ(checked, 36);
  // Sword and axe must each win a cell, or the colour checks could pass on a map of a single
  // colour.
  EXPECT_TRUE(bestSomewhere[0] && bestSomewhere[1]);
  EXPECT_NE(svg.find("<path d=\"M"), std::string::npos) << "borders between the regions";
}

TEST(SweepMap, BadMapsAreOneLineUsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // A range without a step counts in ones with both ends included, so 0..100 has 101 values and
  // two of them make 101 * 101 = 10201 cells, just over the limit.
  const Case cases[] = {
      {{"sweep", "ac=0..10", "ac=0..20", sword},
       "map 'ac=0..10' by 'ac=0..20': both ranges are of ac"},
      {{"sweep", "str=0..100", "ac=0..100", sword},
       "map 'str=0..100' by 'ac=0..100': 10201 cells, at most 10000 a set-up"},
      {{"sweep", "str=0..10", "ac=0..10"}, "sweep: a map needs a set-up"},
      {{"sweep", "str=0..10", "agi=0..10", sword},
       "sweep range 'agi=0..10': sword has no field agi (a weapon has str, min, max, req-str, ac, "
       "blow, pierce)"},
      {{"sweep", "str=0..10", "ac=9..0", sword}, "sweep range 'ac=9..0': from '9' is after to '0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Outcome outcome = runProgram(c.arguments, "", {noSavedSetUps}, noWrapper);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "damage-estimator: " + c.error + " (try --help)\n");
  }
}

}  // namespace
