/*
 * Runs small maps through runMap and checks what mapOutput writes for them as CSV, JSON, text, SVG
 * and Markdown. The written text is taken apart again, by csvLines, a JSON parser or a Markdown
 * parser, and compared with the figures and best set-ups of the same MapResult, so the tests hold
 * no expected damage figures of their own. Some tests clear a figure in the result by hand before
 * writing it, to reach the output for a set-up that never kills.
 */
#include "maps/map_output.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "charts/terminal_map.h"
#include "figures/record_text.h"
#include "maps/map_chart.h"
#include "support/markdown_blocks.h"
#include "sweep/sweep_output.h"

namespace {

// The second name holds a comma and quotes, which CSV must quote and double and the other formats
// must give back unchanged.
const std::vector<NamedSetUp> twoSetUps = {
    {"sword", {Mode::weapon, {60, 0, 10, 25, 20, 0, 0, 10, 20}}},
    {"a,\"b\"", {Mode::weapon, {60, 0, 14, 30, 30, 0, 0, 0, 0}}},
};

// The map is 3 values of str by 2 of ac, six cells stored row by row with str running fastest:
// cell = row x 3 + column, so cell 4 is str=40, ac=10. The tests below rely on this numbering.
MapResult mapOf(std::vector<NamedSetUp> setUps, SweepFigure figure = {},
                std::optional<double> enemyHp = std::nullopt) {
  MapRequest request;
  std::string error;
  request.x = *parseSweepRange("str=20..60:20", error);
  request.y = *parseSweepRange("ac=0..10:10", error);
  request.figure = figure;
  request.setUps = std::move(setUps);
  request.enemy.hitPoints = enemyHp;
  return runMap(request);
}

std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    // EXPECT_NE does not stop the function, and npos + 2 wraps round to 1, so without this break
    // the loop would start again near the front and never finish.
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Long form: a record per set-up and cell with both fields' values under
// their own names, the figure, and whether the set-up is best there.
TEST(MapCsv, LongFormWithBothFields) {
  const MapResult result = mapOf(twoSetUps);
  const std::vector<std::string> lines = csvLines(mapOutput(result, OutputFormat::csv, {}));
  ASSERT_EQ(lines.size(), 1u + 2 * 6);
  EXPECT_EQ(lines[0], "set-up,mode,str,ac,figure,best");
  EXPECT_EQ(lines[1].rfind("sword,weapon,20,0,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[4].rfind("sword,weapon,20,10,", 0), 0u) << lines[4];
  EXPECT_EQ(lines[7].rfind("\"a,\"\"b\"\"\",weapon,20,0,", 0), 0u) << lines[7];
  for (std::size_t cell = 0; cell < 6; ++cell) {
    for (std::size_t s = 0; s < 2; ++s) {
      const std::string& line = lines[1 + s * 6 + cell];
      const std::string best = result.best[cell] == static_cast<int>(s) ? "true" : "false";
      EXPECT_EQ(line.substr(line.rfind(',') + 1), best) << line;
      // The figure is found from the right, since the quoted name of the second set-up has a comma
      // of its own. The comparison is exact, so the written digits must read back to the very same
      // double.
      const std::size_t end = line.rfind(',');
      const std::size_t start = line.rfind(',', end - 1) + 1;
      EXPECT_EQ(std::stod(line.substr(start, end - start)), *result.series[s].figures[cell]);
    }
  }
  // One set-up: no contest, no column for it.
  const std::vector<std::string> one =
      csvLines(mapOutput(mapOf({twoSetUps[0]}), OutputFormat::csv, {}));
  EXPECT_EQ(one[0], "set-up,mode,str,ac,figure");
}

TEST(MapJson, ReadsBackToTheCells) {
  MapResult result = mapOf(twoSetUps, {FigureKind::hitsToKill, 0}, 200.0);
  result.series[1].figures[5].reset();  // as where it never kills
  const std::string text = mapOutput(result, OutputFormat::json, {{}, "9.9"});
  const auto json = nlohmann::json::parse(text);
  // Written record by record, the same text as the whole document dumped.
  EXPECT_EQ(text, jsonDocument(nlohmann::ordered_json::parse(text)));
  EXPECT_EQ(json["version"], "9.9");
  EXPECT_EQ(json["x"]["field"], "str");
  EXPECT_EQ(json["x"]["step"], 20);
  EXPECT_EQ(json["y"]["field"], "ac");
  EXPECT_EQ(json["figure"], "hits-to-kill");
  EXPECT_EQ(json["enemy-hp"], 200);
  const auto& records = json["records"];
  ASSERT_EQ(records.size(), 12u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Records run through all cells of one set-up before the next: record 8 is set-up 1, cell 2,
    // which is str=60, ac=0.
    const std::size_t s = i / 6;
    const std::size_t cell = i % 6;
    EXPECT_EQ(records[i]["set-up"], twoSetUps[s].name);
    EXPECT_EQ(records[i]["str"], 20 + 20 * (cell % 3));
    EXPECT_EQ(records[i]["ac"], 10 * (cell / 3));
    // Clearing a figure above did not work out best again, so the output must follow result.best
    // as it stands.
    EXPECT_EQ(records[i]["best"], result.best[cell] == static_cast<int>(s));
    if (result.series[s].figures[cell]) {
      EXPECT_EQ(records[i]["figure"].get<double>(), *result.series[s].figures[cell]);
    } else {
      EXPECT_TRUE(records[i]["figure"].is_null());
    }
  }
}

// The text is the title and the map; the picture the map's own.
TEST(MapText, TitleThenTheMap) {
  const MapResult result = mapOf(twoSetUps);
  TextStyle style;
  const std::string text = mapOutput(result, OutputFormat::text, {style, ""});
  EXPECT_EQ(text.rfind("best set-up for expected damage by str and ac\n\nac\n", 0), 0u) << text;
  // The text output puts the title and a blank line before the map, so the map drawn for
  // comparison has to be without a title.
  MapChart map = mapChart(result);
  map.title.clear();
  EXPECT_EQ(text.substr(text.find("\n\n") + 2), terminalMap(map, style));
  EXPECT_EQ(mapTitle(mapOf({twoSetUps[0]})), "expected damage of sword by str and ac");
  EXPECT_EQ(mapTitle(mapOf(twoSetUps, {FigureKind::hitsToKill, 0}, 200.0)),
            "best set-up for expected hits to kill by str and ac (enemy hit points 200)");
  const std::string svg = mapOutput(result, OutputFormat::svg, {});
  EXPECT_NE(svg.find("<title>best set-up for expected damage by str and ac</title>"),
            std::string::npos);
}

// A map as a wiki's table: a row per value of the second field, a column
// per value of the first, the best set-up's name in each cell (or one
// set-up's figure), read back by GitHub's parser; every format of sweep.
TEST(MapMarkdown, TheGridOfTheMap) {
  const MapResult result = mapOf(twoSetUps);
  const ParsedMarkdown parsed = parseMarkdown(mapOutput(result, OutputFormat::markdown, {}));
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_EQ(parsed.paragraphs,
            (std::vector<std::string>{"best set-up for expected damage by str and ac"}));
  const std::vector<std::vector<std::string>> cells = cellTexts(parsed.tables[0]);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"ac \\ str", "20", "40", "60"}));
  for (std::size_t row = 0; row < 2; ++row) {
    EXPECT_EQ(cells[row + 1][0], row == 0 ? "0" : "10");
    for (std::size_t column = 0; column < 3; ++column) {
      const int best = result.best[row * 3 + column];
      EXPECT_EQ(cells[row + 1][column + 1],
                best < 0 ? "none ahead" : twoSetUps[static_cast<std::size_t>(best)].name);
    }
  }
  MapResult never = mapOf({twoSetUps[0]}, {FigureKind::hitsToKill, 0}, 200.0);
  // Cell 0 is str=20, ac=0. In the table it stands at [1][1], behind the header row and the column
  // of ac values.
  never.series[0].figures[0].reset();
  const ParsedMarkdown one = parseMarkdown(mapOutput(never, OutputFormat::markdown, {}));
  ASSERT_EQ(one.tables.size(), 1u);
  EXPECT_EQ(cellTexts(one.tables[0])[1][1], "never");
  EXPECT_EQ(one.paragraphs.size(), 2u) << "the note for never";
  EXPECT_EQ(mapFormats(), sweepFormats()) << "the command offers sweep's formats to both";
}

}  // namespace
