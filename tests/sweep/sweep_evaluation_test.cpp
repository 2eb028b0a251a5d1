#include "sweep/sweep_evaluation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "sweep/sweep_crossings.h"

namespace {

SweepRange rangeOf(const char* text) {
  std::string error;
  auto range = parseSweepRange(text, error);
  EXPECT_TRUE(range) << error;
  return range.value_or(SweepRange{});
}

// Every point gets the figures of its own set-up with the field set, and the
// number of threads changes nothing.
TEST(SweepEvaluation, EveryPointIsItsOwnSetUpAtItsValue) {
  const std::vector<::SetUp> setUps = {
      {Mode::weapon, {60, 0, 10, 25, 20, 0, 0, 10, 20}},
      {Mode::bow, {40, 70, 8, 30, 20, 50, 0, 5, 35}},
  };
  const std::vector<std::string> names = {"sword", "bow"};
  const SweepRange range = rangeOf("ac=0..60:6");
  const SweepFigure figure{FigureKind::percentile, 25};
  const SweepRequest request{
      range, figure, {{"sword", setUps[0]}, {"bow", setUps[1]}}, {.hitPoints = 100.0}};
  const SweepResult one = runSweep(request, nullptr, 1);
  const SweepResult many = runSweep(request, nullptr, 5);
  ASSERT_EQ(one.series.size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    ASSERT_EQ(one.series[s].points.size(), range.values.size());
    for (std::size_t v = 0; v < range.values.size(); ++v) {
      SCOPED_TRACE(testing::Message() << names[s] << " ac=" << range.values[v]);
      ::SetUp direct = setUps[s];
      direct[SetUpField::ac] = range.values[v];
      std::string why;
      const auto expected =
          hitFigures(direct, requestFor(figure, 100.0, 2 * range.values.size()), why);
      ASSERT_TRUE(expected) << why;
      const PointResult& a = one.series[s].points[v];
      const PointResult& b = many.series[s].points[v];
      ASSERT_TRUE(a.figures && b.figures);
      EXPECT_EQ(a.figures->expected, expected->expected);
      EXPECT_EQ(a.figures->p95, expected->p95);
      EXPECT_EQ(a.figure, static_cast<double>(*expected->percentile));
      EXPECT_EQ(a.figures->kill->hitsToKill, expected->kill->hitsToKill);
      EXPECT_EQ(b.figures->expected, a.figures->expected);
      EXPECT_EQ(b.figure, a.figure);
      EXPECT_EQ(b.figures->kill->hits90, a.figures->kill->hits90);
    }
  }
  EXPECT_EQ(firstFailure(one), "");
}

TEST(SweepEvaluation, EveryPointCountedOnTheSharedCounter) {
  const std::vector<::SetUp> setUps(3, ::SetUp{});
  const SweepRange range = rangeOf("ac=0..9");
  std::atomic<std::size_t> done{0};
  const auto points = evaluatePoints(
      setUps, range, [](const ::SetUp&) { return PointResult{}; }, &done, 2);
  EXPECT_EQ(done.load(), 30u);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].size(), 10u);
}

// A worker that fails (out of memory inside a point's figures) ends the
// sweep with the failure in the caller's hands, not with an abort.
TEST(SweepEvaluation, AWorkerThatThrowsComesBackToTheCaller) {
  const std::vector<::SetUp> setUps(2, ::SetUp{});
  const auto failing = [](const ::SetUp& setUp) {
    if (setUp[SetUpField::ac] == 7) throw std::bad_alloc();
    return PointResult{};
  };
  EXPECT_THROW(evaluatePoints(setUps, rangeOf("ac=0..40"), failing, nullptr, 4), std::bad_alloc);
}

TEST(SweepEvaluation, ARefusedPointIsNamed) {
  const SweepRequest request{rangeOf("max=1e6..1e30:1e29"), {}, {{"huge", {Mode::weapon, {}}}}};
  const SweepResult result = runSweep(request, nullptr, 2);
  EXPECT_TRUE(result.series[0].points[0].figures);
  EXPECT_EQ(firstFailure(result).rfind("huge at max=1e+29: ", 0), 0u) << firstFailure(result);
}

// Closed form: with min = max and no blow, piercing or armour, every hit is
// 1.01 x (min + bonus). A sword (bonus str/5) of 10 against a bow (bonus
// str/10) of 20 are level at str = 100 and the sword is ahead above it: the
// note names the same exact values whatever the grid.
TEST(SweepCrossings, ExactWhateverTheGrid) {
  const std::vector<NamedSetUp> setUps = {
      {"sword", {Mode::weapon, {0, 0, 10, 10, 0, 0, 0, 0, 0}}},
      {"bow", {Mode::bow, {0, 0, 20, 20, 0, 0, 0, 0, 0}}},
  };
  struct Case {
    const char* range;
    std::vector<std::string> notes;
  };
  const std::string crossing = "sword overtakes bow between str=100 and str=100.00001";
  const Case cases[] = {
      {"str=0..200:5", {crossing}},  // level at 100
      {"str=0..140:7", {crossing}},  // 98 behind, 105 ahead
      {"str=0..100:5", {}},          // ends level
      {"str=101..300", {}},          // ahead all along
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const SweepResult result = runSweep({rangeOf(c.range), {}, setUps});
    std::vector<std::string> notes;
    for (const Crossing& x : result.crossings) {
      notes.push_back(
          crossingText(x, result.series[x.ahead].name, result.series[x.behind].name, "str"));
    }
    EXPECT_EQ(notes, c.notes);
  }
}

}  // namespace
