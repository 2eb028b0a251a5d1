#include "sweep/sweep_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "charts/chart_scale.h"
#include "charts/svg_chart.h"
#include "console/display_width.h"
#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"
#include "setups/set_up_text.h"
#include "support/markdown_blocks.h"
#include "support/output_styles.h"
#include "support/svg_picture.h"
#include "sweep/csv_output.h"
#include "sweep/json_output.h"
#include "sweep/markdown_output.h"
#include "sweep/sweep_cells.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_crossings.h"
#include "sweep/text_output.h"

namespace {

const std::vector<std::string> names = {"sword", "bow"};
const std::vector<::SetUp> setUps = {
    {Mode::weapon, {60, 0, 10, 25, 20, 0, 0, 10, 30}},
    {Mode::bow, {55, 70, 14, 30, 30, 40, 0, 0, 0}},
};

SweepResult sweepOf(const char* text, SweepFigure figure, std::optional<double> enemyHp) {
  std::string error;
  const auto range = parseSweepRange(text, error);
  EXPECT_TRUE(range) << error;
  return runSweep(
      {*range, figure, {{names[0], setUps[0]}, {names[1], setUps[1]}}, {.hitPoints = enemyHp}});
}

// How the text reaches its reader: `width` columns, UTF-8 glyphs or not,
// the best in bold or marked with '*'.
TextStyle style(int width, bool utf8, bool bold = false) {
  TextStyle style;
  style.width = width;
  style.utf8 = utf8;
  if (bold) style.marks = vt100Style();
  return style;
}

// Figures of the set-up at the value, straight from the figures of one set-up.
HitFigures direct(std::size_t s, SetUpField field, Single value, const FigureRequest& request) {
  std::string why;
  const auto figures = hitFigures(withValue(setUps[s], field, value), request, why);
  EXPECT_TRUE(figures) << why;
  return figures.value_or(HitFigures{});
}

double number(const nlohmann::json& v) { return v.get<double>(); }

TEST(SweepJson, ReadsBackToTheFiguresOfEachSetUpAtEachValue) {
  const SweepFigure figure{FigureKind::killWithin, 4};
  const SweepResult result = sweepOf("ac=0..60:15", figure, 120.0);
  const auto json = nlohmann::json::parse(sweepJson(result, "1.0.0"));
  EXPECT_EQ(json["field"], "ac");
  EXPECT_EQ(json["from"], 0);
  EXPECT_EQ(json["step"], 15);
  EXPECT_EQ(json["figure"], "kill-within-4");
  EXPECT_EQ(json["enemy-hp"], 120);
  const auto& records = json["records"];
  ASSERT_EQ(records.size(), 2u * 5u);
  const FigureRequest request = requestFor(figure, 120.0, records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& record = records[i];
    const std::size_t s = i / 5;
    const Single value = static_cast<Single>(15 * (i % 5));
    SCOPED_TRACE(testing::Message() << names[s] << " ac=" << value);
    EXPECT_EQ(record["set-up"], names[s]);
    EXPECT_EQ(static_cast<Single>(number(record["value"])), value);
    const HitFigures f = direct(s, SetUpField::ac, value, request);
    EXPECT_EQ(number(record["expected"]), f.expected);
    EXPECT_EQ(number(record["sd"]), f.sd);
    EXPECT_EQ(static_cast<Single>(number(record["smallest"])), f.smallest);
    EXPECT_EQ(static_cast<Single>(number(record["largest"])), f.largest);
    EXPECT_EQ(static_cast<Single>(number(record["p5"])), f.p5);
    EXPECT_EQ(static_cast<Single>(number(record["p50"])), f.p50);
    EXPECT_EQ(static_cast<Single>(number(record["p95"])), f.p95);
    EXPECT_EQ(number(record["zero-chance"]), f.zeroChance);
    ASSERT_TRUE(f.kill);
    if (f.kill->hitsToKill) {
      EXPECT_EQ(number(record["hits-to-kill"]), *f.kill->hitsToKill);
    } else {
      EXPECT_TRUE(record["hits-to-kill"].is_null());
    }
    for (const auto& [key, hits] : {std::pair{"hits-50", f.kill->hits50},
                                    {"hits-90", f.kill->hits90},
                                    {"hits-99", f.kill->hits99}}) {
      if (hits) {
        EXPECT_EQ(record[key], *hits) << key;
      } else {
        EXPECT_TRUE(record[key].is_null()) << key;
      }
    }
    ASSERT_TRUE(f.kill->withinHits);
    EXPECT_EQ(number(record["figure"]), *f.kill->withinHits);
  }
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// The chance within K hits is worked out for K itself, however far past
// the hits for 99% it lies.
TEST(SweepPoint, KillWithinAnyNumberOfHits) {
  const ::SetUp setUp = {Mode::weapon, {60, 0, 10, 25, 20, 0, 10, 0, 0}};
  const PointResult point = pointFigures(setUp, {FigureKind::killWithin, 30},
                                         requestFor({FigureKind::killWithin, 30}, 100.0));
  ASSERT_TRUE(point.figures) << point.why;
  ASSERT_TRUE(point.figures->kill->hits99);
  EXPECT_LT(*point.figures->kill->hits99, 30);
  EXPECT_EQ(point.figure, 1.0);
}

// Hits for any N%: the fewest hits that the kill distribution itself says
// reach it, between those of the fixed shares around it.
TEST(SweepPoint, HitsForAnyShare) {
  const ::SetUp setUp = {Mode::weapon, {60, 0, 10, 25, 20, 0, 10, 0, 0}};
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  ASSERT_TRUE(hit);
  for (const double percent : {95.0, 99.9, 50.0, 0.5}) {
    const ChosenFigure figure{FigureKind::hitsFor, 0, percent};
    const FigureRequest request = requestFor(figure, 400.0);
    const PointResult point = pointFigures(setUp, figure, request);
    ASSERT_TRUE(point.figures) << point.why;
    const HitsToKill kill = hitsToKill(*hit, 400.0, request.killAllowance, request.killMemory);
    EXPECT_EQ(point.figure, static_cast<double>(kill.reaching(percent / 100.0L)->hits)) << percent;
  }
}

TEST(SweepCsv, ReadsBackFieldByField) {
  const SweepResult result = sweepOf("str=20..80:20", {FigureKind::percentile, 80}, std::nullopt);
  const std::string csv = sweepCsv(result);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 1u + 2u * 4u);
  EXPECT_EQ(lines[0],
            "set-up,mode,field,value,expected,sd,smallest,largest,p5,p50,p95,zero-chance,"
            "figure");
  const FigureRequest request = requestFor({FigureKind::percentile, 80}, std::nullopt);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = split(lines[i]);
    ASSERT_EQ(f.size(), 13u) << lines[i];
    const std::size_t s = (i - 1) / 4;
    const Single value = static_cast<Single>(20 * ((i - 1) % 4 + 1));
    EXPECT_EQ(f[0], names[s]);
    EXPECT_EQ(f[1], s == 0 ? "weapon" : "bow");
    EXPECT_EQ(f[2], "str");
    // A Single reads back as one; a double as itself.
    const auto single = [&](std::size_t k) { return static_cast<Single>(std::stod(f[k])); };
    EXPECT_EQ(single(3), value);
    const HitFigures d = direct(s, SetUpField::str, value, request);
    EXPECT_EQ(std::stod(f[4]), d.expected);
    EXPECT_EQ(std::stod(f[5]), d.sd);
    const Single singles[] = {d.smallest, d.largest, d.p5, d.p50, d.p95};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(single(6 + k), singles[k]) << k;
    EXPECT_EQ(std::stod(f[11]), d.zeroChance);
    EXPECT_EQ(single(12), *d.percentile);
  }
}

TEST(SweepCsv, NamesAreQuotedWhereTheyMustBe) {
  SweepResult result = sweepOf("ac=0..0", {}, std::nullopt);
  result.series[0].name = "a,\"b\"";
  const std::string csv = sweepCsv(result);
  EXPECT_NE(csv.find("\r\n\"a,\"\"b\"\"\",weapon,ac,0,"), std::string::npos) << csv;
}

TEST(SweepText, TheBestOfEachRowIsMarked) {
  const SweepResult result = sweepOf("ac=0..10:5", {}, std::nullopt);
  const std::string plain = sweepText(result, style(80, false));
  EXPECT_NE(plain.find("           0       26.90        27.78*\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("           5       26.57*       23.77\n"), std::string::npos) << plain;
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  const std::string bold = sweepText(result, style(80, false, true));
  EXPECT_NE(bold.find("           0       26.90  \x1b[1m      27.78\x1b[m\x0f\n"),
            std::string::npos)
      << bold;
  EXPECT_NE(plain.find("\nsword overtakes bow from ac=1.9025865\n"), std::string::npos);
}

TEST(SweepText, LevelRowsMarkNobody) {
  // Both do 0 against an armour class far above their damage.
  const SweepResult result = sweepOf("ac=500..501", {}, std::nullopt);
  const std::string text = sweepText(result, style(80, false));
  EXPECT_NE(text.find("         500        0.00         0.00\n"), std::string::npos) << text;
}

// Columns grow for long names and long numbers, so that the rows stay
// aligned under their heading.
TEST(SweepText, ColumnsFitTheirNamesAndNumbers) {
  SweepResult result = sweepOf("max=25..1e9:999999975", {}, std::nullopt);
  result.series[1].name = "a-rather-long-label";
  const std::string text = sweepText(result, style(80, false));
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 4u);
  // Right edges: each name over the ends of its numbers.
  const std::size_t sword = lines[2].find("sword") + 5;
  EXPECT_EQ(lines[3].find("26.90*") + 5, sword) << text;
  EXPECT_EQ(lines[4].find("527500024.54*") + 12, sword) << text;
  EXPECT_EQ(lines[3].size(), lines[2].size()) << text;
  EXPECT_EQ(lines[4].size(), lines[2].size()) << text;
  EXPECT_EQ(lines[4].substr(0, 12), "       1e+09") << text;
}

// No row of the table wider than the terminal: a long label is cut to the
// room there is, by the columns it takes, and set-ups that do not fit side
// by side go on in blocks below, each with its own heading. (A crossing is
// a sentence: it keeps the names whole.)
TEST(SweepText, RowsWithinTheWidth) {
  SweepResult result = sweepOf("ac=0..10:5", {}, std::nullopt);
  result.series[0].name = std::string(64, 'x');
  const auto widestRow = [](const std::string& text) {
    int most = 0;
    std::istringstream in(text.substr(0, text.find("\n\nexpected damage\n")));
    for (std::string line; std::getline(in, line);) most = std::max(most, displayWidth(line));
    return most;
  };
  for (int width : {60, 80}) {
    SCOPED_TRACE(width);
    const std::string text = sweepText(result, style(width, true));
    EXPECT_EQ(widestRow(text), width) << text;
    EXPECT_NE(text.find("xxxxx~          bow\n"), std::string::npos) << text;
  }
  const std::string wider = sweepText(result, style(132, true));
  EXPECT_NE(wider.find(result.series[0].name + "          bow\n"), std::string::npos) << wider;
  // Sixteen emoji (32 columns) fit in 80 beside the bow, whole.
  result.series[0].name.clear();
  for (int i = 0; i < 16; ++i) result.series[0].name += "\xF0\x9F\x8F\xB9";
  const std::string wide = sweepText(result, style(80, true));
  EXPECT_NE(wide.find("ac " + result.series[0].name + "          bow\n"), std::string::npos)
      << wide;

  // Eight set-ups: five side by side in 80 columns, three below.
  result.series.resize(8, result.series[1]);
  for (std::size_t s = 0; s < 8; ++s) result.series[s].name = std::string(1, 'a' + s);
  const std::string eight = sweepText(result, style(80, false));
  EXPECT_LE(widestRow(eight), 80) << eight;
  EXPECT_NE(eight.find("\n          ac           a            b            c            d"
                       "            e\n"),
            std::string::npos)
      << eight;
  EXPECT_NE(eight.find("\n\n          ac           f            g            h\n"),
            std::string::npos)
      << eight;
}

// The sweep's picture as a person sees it: both colours in the plot, and
// the sword's line through its own figures.
TEST(SweepSvg, RendersTheFiguresWhereTheyAre) {
  const SweepResult result = sweepOf("ac=0..40:2", {}, std::nullopt);
  const std::string svg = sweepOutput(result, OutputFormat::svg, {});
  const ScratchDirectory dir;
  std::string error;
  ASSERT_TRUE(wellFormedXml(svg, dir / "sweep", error)) << error;
  Picture picture;
  ASSERT_TRUE(renderSvg(svg, dir / "sweep", picture, error)) << error;
  EXPECT_NE(svg.find("<title>expected damage by ac</title>"), std::string::npos);

  const LineChart chart = sweepChart(result);
  const ValueAxis y = chartYAxis(chart, 8, false);
  const PlotArea area = svgPlotArea(chart);
  const auto px = [&](double x) {
    return static_cast<int>(std::lround(area.left + x / 40 * (area.right - area.left)));
  };
  const auto py = [&](double v) {
    return static_cast<int>(std::lround(area.bottom - y.position(v) * (area.bottom - area.top)));
  };
  for (std::size_t s = 0; s < 2; ++s) {
    const Pixel colour = colourOf(seriesLook(static_cast<int>(s)).colour);
    int found = 0;
    for (std::size_t v = 0; v < result.range.values.size(); v += 4) {
      const double figure = *result.series[s].points[v].figure;
      const int x = px(result.range.values[v]);
      const int yy = py(figure);
      bool near_ = false;
      for (int dy = -3; dy <= 3 && !near_; ++dy) {
        for (int dx = -3; dx <= 3 && !near_; ++dx)
          near_ = near(picture.at(x + dx, yy + dy), colour);
      }
      found += near_;
    }
    EXPECT_EQ(found, 6) << names[s];
  }
}

// What the picture says is fixed: the fields both set-ups share, the
// enemy's armour where it is not swept, the hit points where the figure
// needs them.
TEST(SweepChart, TheSubtitleSaysWhatIsFixed) {
  SweepResult result = sweepOf("str=20..80:20", {}, std::nullopt);
  EXPECT_EQ(sweepSubtitle(result), "enemy: ac=0");
  result.series[1].setUp[SetUpField::blow] = 10;
  result.series[1].setUp[SetUpField::ac] = 20;
  EXPECT_EQ(sweepSubtitle(result), "every set-up: blow=10");
  result.series[1].setUp[SetUpField::blow] = 0;
  EXPECT_EQ(sweepSubtitle(result), "");
  const SweepResult kill = sweepOf("ac=0..20:10", {FigureKind::hitsToKill, 0}, 500.0);
  EXPECT_EQ(sweepSubtitle(kill), "enemy: 500 hit points");
  const std::string svg = sweepOutput(kill, OutputFormat::svg, {});
  EXPECT_NE(svg.find(">enemy: 500 hit points</text>"), std::string::npos);
  SweepResult one = sweepOf("ac=0..20:10", {}, std::nullopt);
  one.series.resize(1);
  EXPECT_EQ(sweepSubtitle(one), "sword: str=60, min=10, max=25, req-str=20, blow=10, pierce=30");
}

// Where curves cross: between the two swept values around it (as the
// charts draw the lines straight between them), marked on both charts,
// and named in words only a few at a time, at the best figures.
TEST(SweepCrossings, MarkedOnTheChartsAndAFewNamed) {
  SweepResult result = sweepOf("ac=0..10:5", {}, std::nullopt);
  const std::vector<Crossing> crossings = findCrossings(result);
  ASSERT_EQ(crossings.size(), 1u);
  const Crossing& c = crossings.front();
  EXPECT_EQ(c.value, 1u);
  const double d0 = *result.series[0].points[0].figure - *result.series[1].points[0].figure;
  const double d1 = *result.series[0].points[1].figure - *result.series[1].points[1].figure;
  EXPECT_NEAR(c.at, 5 * d0 / (d0 - d1), 1e-9);
  EXPECT_GT(c.at, 0);
  EXPECT_LT(c.at, 5);
  // The sweep's own crossing, searched to the Single between the two values,
  // marked where the chart's lines meet and labelled with its exact value.
  ASSERT_EQ(result.crossings.size(), 1u);
  EXPECT_NEAR(result.crossings[0].at, c.at, 1e-9);
  EXPECT_GT(result.crossings[0].from, 0);
  EXPECT_LT(result.crossings[0].from, 5);
  const LineChart chart = sweepChart(result);
  ASSERT_EQ(chart.crossings.size(), 1u);
  EXPECT_EQ(chart.crossings[0].label, "ac=1.9025865");
  EXPECT_NE(lineChartSvg(chart).find(">ac=1.9025865</text>"), std::string::npos);
  EXPECT_NE(sweepText(result, style(80, false)).find("X crossing"), std::string::npos);

  // Three set-ups whose figures zigzag past each other at every value:
  // many crossings, the four at the highest damage named, the rest counted.
  SweepResult zigzag = result;
  zigzag.series.push_back(zigzag.series[1]);
  zigzag.range.values = {0, 1, 2, 3, 4, 5, 6, 7};
  for (std::size_t s = 0; s < 3; ++s) {
    zigzag.series[s].name = std::string(1, static_cast<char>('a' + s));
    zigzag.series[s].points.resize(8);
    for (std::size_t v = 0; v < 8; ++v) {
      const double level = 100 - 10.0 * static_cast<double>(v);
      zigzag.series[s].points[v].figure = level + ((v + s) % 3) * 1.0;
    }
  }
  const std::vector<Crossing> all = findCrossings(zigzag);
  zigzag.crossings = all;  // figures laid down by hand: at the grid's precision
  ASSERT_GT(all.size(), namedCrossingLimit);
  const ValueAxis drawn = chartYAxis(sweepChart(zigzag), 8, true);
  const std::vector<Crossing> named = namedCrossings(zigzag, all, drawn);
  ASSERT_EQ(named.size(), namedCrossingLimit);
  for (const Crossing& n : named) EXPECT_LE(n.value, 2u) << "the highest figures come first";
  const std::string text = sweepText(zigzag, style(80, false));
  std::size_t notes = 0;
  for (std::size_t at = text.find(" overtakes "); at != std::string::npos;
       at = text.find(" overtakes ", at + 1)) {
    ++notes;
  }
  EXPECT_EQ(notes, namedCrossingLimit);
  EXPECT_NE(text.find("\nand " + std::to_string(all.size() - namedCrossingLimit) +
                      " more crossings at worse figures (marked X on the chart)\n"),
            std::string::npos)
      << text;

  // On a log scale asked for, a crossing at 0 is off the chart: never named,
  // counted apart.
  SweepResult zeros = zigzag;
  zeros.series.resize(2);
  zeros.range.values = {0, 1, 2};
  for (std::size_t s = 0; s < 2; ++s) zeros.series[s].points.resize(3);
  zeros.series[0].points[0].figure = 0;
  zeros.series[1].points[0].figure = 2;
  zeros.series[0].points[1].figure = 0;  // level at 0 ...
  zeros.series[1].points[1].figure = 0;
  zeros.series[0].points[2].figure = 1;  // ... and then ahead
  zeros.series[1].points[2].figure = 0;
  zeros.yScale = ScaleChoice::log;
  zeros.crossings = findCrossings(zeros);
  ASSERT_EQ(zeros.crossings.size(), 1u);
  EXPECT_EQ(zeros.crossings.front().figure, 0);
  const std::string off = sweepText(zeros, style(80, false));
  EXPECT_EQ(off.find(" overtakes "), std::string::npos) << off;
  EXPECT_NE(off.find("\nand 1 more crossing off the chart\n"), std::string::npos) << off;
}

// --y-scale: log where asked (and chosen where the figures span widely),
// linear where asked.
TEST(SweepChart, TheScaleAsChosen) {
  SweepResult kill = sweepOf("ac=0..60:10", {FigureKind::hitsToKill, 0}, 500.0);
  EXPECT_TRUE(chartYAxis(sweepChart(kill), 8, false).log);
  EXPECT_NE(sweepText(kill, style(80, false)).find("expected hits to kill (log scale)\n"),
            std::string::npos);
  kill.yScale = ScaleChoice::linear;
  EXPECT_FALSE(chartYAxis(sweepChart(kill), 8, false).log);
  SweepResult damage = sweepOf("ac=0..10:5", {}, std::nullopt);
  EXPECT_FALSE(chartYAxis(sweepChart(damage), 8, false).log);
  damage.yScale = ScaleChoice::log;
  EXPECT_TRUE(chartYAxis(sweepChart(damage), 8, false).log);
}

// The Markdown read back by GitHub's parser: the title, a table of the text's
// cells with the best of each row in bold, the note for "never" and the
// crossings, each a paragraph.
TEST(SweepMarkdown, TheCellsOfTheTextAndTheBestInBold) {
  SweepResult result = sweepOf("ac=0..60:20", {FigureKind::hitsToKill}, 200.0);
  result.series[1].name = "*bow* | <i>";
  const ParsedMarkdown parsed = parseMarkdown(sweepMarkdown(result));
  ASSERT_EQ(parsed.tables.size(), 1u);
  EXPECT_TRUE(parsed.others.empty());
  const ParsedTable& table = parsed.tables[0];
  EXPECT_EQ(table.align, (std::vector<std::string>{"right", "right", "right"}));
  ASSERT_EQ(table.rows.size(), 1 + result.range.values.size());
  EXPECT_EQ(table.rows[0], (std::vector<ParsedCell>{{"ac"}, {"sword"}, {"*bow* | <i>"}}));
  bool never = false;
  for (std::size_t v = 0; v < result.range.values.size(); ++v) {
    SCOPED_TRACE(v);
    std::vector<std::optional<double>> figures;
    for (const SweepSeries& s : result.series) figures.push_back(s.points[v].figure);
    const std::vector<bool> best = bestOf(figures, Better::lower);
    std::vector<ParsedCell> row{{valueText(result.range.values[v])}};
    for (std::size_t s = 0; s < figures.size(); ++s) {
      row.push_back({figureText(figures[s], result.figure), best[s]});
      never = never || !figures[s];
    }
    EXPECT_EQ(table.rows[v + 1], row);
  }
  ASSERT_TRUE(never) << "the bow is never to kill at the largest armour class";
  std::vector<std::string> paragraphs = {sweepTitle(result),
                                         "never: no hit does damage, so the enemy is never killed"};
  for (const std::string& note : crossingNotes(result)) paragraphs.push_back(note);
  EXPECT_EQ(parsed.paragraphs, paragraphs);
  EXPECT_EQ(sweepOutput(result, OutputFormat::markdown, {}), sweepMarkdown(result));
}

}  // namespace
