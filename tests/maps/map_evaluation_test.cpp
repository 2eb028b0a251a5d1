#include "maps/map_evaluation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compare/compare_evaluation.h"
#include "figures/hit_figures.h"
#include "sweep/sweep_point.h"

namespace {

class FixedClock final : public TimeOfDay {
 public:
  Single clockSeconds() override { return 45296.78125f; }
};

// Three set-ups that each lead somewhere over strength and armour: the
// sword's piercing against armour, the axe's range at low armour, the
// bow's agility bonus at low strength.
const std::vector<NamedSetUp> threeSetUps = {
    {"sword", {Mode::weapon, {60, 0, 10, 25, 20, 0, 0, 10, 20}}},
    {"axe", {Mode::weapon, {60, 0, 14, 30, 30, 0, 0, 0, 0}}},
    {"bow", {Mode::bow, {55, 70, 8, 19, 30, 40, 0, 0, 10}}},
};

SweepRange range(const char* text) {
  std::string error;
  const auto parsed = parseSweepRange(text, error);
  EXPECT_TRUE(parsed) << error;
  return parsed.value_or(SweepRange{});
}

MapRequest mapOf(const char* x, const char* y, SweepFigure figure = {},
                 std::vector<NamedSetUp> setUps = threeSetUps) {
  MapRequest request;
  request.x = range(x);
  request.y = range(y);
  request.figure = figure;
  request.setUps = std::move(setUps);
  return request;
}

SetUp atCell(const MapRequest& request, const SetUp& setUp, std::size_t cell) {
  const std::size_t columns = request.x.values.size();
  return withValue(withValue(setUp, request.y.field, request.y.values[cell / columns]),
                   request.x.field, request.x.values[cell % columns]);
}

// The best set-up of each cell is the one a compare of that cell marks
// alone on the figure's row (none where it marks none or several), and
// every figure is the one compare shows.
TEST(MapEvaluation, TheBestOfEachCellIsTheOneCompareMarks) {
  for (const auto& [figure, row] :
       {std::pair{SweepFigure{}, "expected"},
        std::pair{SweepFigure{FigureKind::zeroChance, 0}, "zero-chance"}}) {
    SCOPED_TRACE(row);
    const MapRequest request = mapOf("str=20..100:20", "ac=0..40:8", figure);
    std::atomic<std::size_t> done{0};
    const MapResult result = runMap(request, &done, 2);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(done.load(), 3 * request.cells());
    std::set<int> bestSeen;
    for (std::size_t cell = 0; cell < request.cells(); ++cell) {
      CompareRequest compare;
      for (const NamedSetUp& s : request.setUps) {
        compare.setUps.push_back({s.name, atCell(request, s.setUp, cell)});
      }
      const CompareResult table = runCompare(
          compare, [] { return std::make_unique<FixedClock>(); }, nullptr, 1);
      const CompareRow* figures = table.table.row(row);
      ASSERT_NE(figures, nullptr);
      int marked = noSetUpAhead;
      int count = 0;
      for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(result.series[s].figures[cell], figures->values[s].number) << cell;
        if (figures->isBest(s)) marked = static_cast<int>(s), ++count;
      }
      EXPECT_EQ(result.best[cell], count == 1 ? marked : noSetUpAhead) << "cell " << cell;
      bestSeen.insert(result.best[cell]);
    }
    EXPECT_GE(bestSeen.size(), 2u) << "the map has regions to tell apart";
  }
}

// Every figure of a cell is pointFigures' own (the figure alone is the
// same value), and the result does not depend on the number of threads.
TEST(MapEvaluation, FiguresAloneAreThePointsFigures) {
  struct Case {
    SweepFigure figure;
    const char* x;  // a damage range of ten million takes the closed forms
    std::optional<double> enemyHp;
  };
  const Case cases[] = {
      {{FigureKind::percentile, 25}, "max=25..1e7:9999975", std::nullopt},
      {{FigureKind::expected, 0}, "max=25..1e7:9999975", std::nullopt},
      {{FigureKind::zeroChance, 0}, "max=25..1e7:9999975", std::nullopt},
      {{FigureKind::hitsToKill, 0}, "max=25..45:10", 300.0},
      {{FigureKind::killWithin, 5}, "max=25..45:10", 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(figureName(c.figure));
    MapRequest request = mapOf(c.x, "ac=0..40:20", c.figure, {threeSetUps[0]});
    request.enemy.hitPoints = c.enemyHp;
    const MapResult one = runMap(request, nullptr, 1);
    const MapResult four = runMap(request, nullptr, 4);
    const FigureRequest asked = mapFigureRequest(request);
    for (std::size_t cell = 0; cell < request.cells(); ++cell) {
      const PointResult point =
          pointFigures(atCell(request, threeSetUps[0].setUp, cell), c.figure, asked);
      ASSERT_TRUE(point.figures) << point.why;
      EXPECT_EQ(one.series[0].figures[cell], point.figure) << cell;
      EXPECT_EQ(four.series[0].figures[cell], point.figure) << cell;
    }
    EXPECT_EQ(one.best, std::vector<int>(request.cells(), noSetUpAhead))
        << "one set-up, no contest";
  }
}

TEST(MapEvaluation, RangesAndCostsRefusedUpFront) {
  MapRequest same = mapOf("ac=0..10", "ac=0..20");
  EXPECT_EQ(mapRangesProblem(same, "ac=0..10", "ac=0..20"),
            "map 'ac=0..10' by 'ac=0..20': both ranges are of ac");
  MapRequest big = mapOf("str=0..100", "ac=0..100");
  EXPECT_EQ(mapRangesProblem(big, "str=0..100", "ac=0..100"),
            "map 'str=0..100' by 'ac=0..100': 10201 cells, at most 10000 a set-up");
  EXPECT_EQ(mapRangesProblem(mapOf("str=0..99", "ac=0..99"), "", ""), std::nullopt);
  MapRequest huge = mapOf("str=0..10", "max=1e30..1e30:1e30", {}, {threeSetUps[0]});
  const auto refusal = mapRefusal(huge);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->rfind("sword at str=0, max=1e+30: ", 0), 0u) << *refusal;
  EXPECT_EQ(mapRefusal(mapOf("str=20..100:20", "ac=0..40:8")), std::nullopt);
}

}  // namespace
