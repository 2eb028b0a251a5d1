/*
 * Works out a sweep in two passes. The first fills a grid of results, one per set-up and value,
 * over the work pool. The second compares the set-ups two by two on that grid and searches between
 * neighbouring values where a pair's order changes. runSweep drives both and starts the second
 * only when the whole grid has figures. One FigureRequest serves both, so the orders on the grid
 * and between its values rest on figures asked for alike.
 */
#include "sweep/sweep_evaluation.h"

#include <algorithm>

#include "estimator/exact_distribution.h"
#include "figures/figures_cost.h"
#include "figures/work_pool.h"
#include "setups/set_up_text.h"

// Treats the grid as one flat run of items. The rows get their full size before the work starts
// and each item writes its own slot, so the threads need no lock and nothing may resize `points`
// meanwhile.
std::vector<std::vector<PointResult>> evaluatePoints(std::span<const SetUp> setUps,
                                                     const SweepRange& range,
                                                     const PointEvaluator& evaluate,
                                                     std::atomic<std::size_t>* done,
                                                     unsigned threads) {
  const std::size_t values = range.values.size();
  std::vector<std::vector<PointResult>> points(setUps.size(), std::vector<PointResult>(values));
  parallelFor(
      setUps.size() * values,
      [&](std::size_t item) {
        // With 3 values per set-up, item 7 is s = 7 / 3 = 2 and v = 7 % 3 = 1: the third set-up at
        // its second value.
        const std::size_t s = item / values;
        const std::size_t v = item % values;
        points[s][v] = evaluate(withValue(setUps[s], range.field, sweptValue(range, setUps[s], v)));
      },
      done, threads);
  return points;
}

// Adds up the estimated cost of all the searches first, then decides for the lines together:
// either each keeps its orderAt or none does.
std::vector<std::vector<OrderChange>> searchOrderChanges(
    const SweepRange& range, std::vector<OrderLine> lines,
    const std::vector<std::vector<SetUp>>& priced, const FigureRequest& request, unsigned threads) {
  const std::vector<Single>& values = range.values;
  // A bisection over the Singles between two grid values takes at most 33
  // steps, and one step more where it finds a level stretch.
  constexpr double evaluationsPerStretch = 34;
  double work = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 1; i < values.size(); ++i) {
      // Equal neighbours need no search, so they cost nothing here. One change between a pair of
      // set-ups counts 2 x 34 = 68 evaluations, priced at the upper grid value of the stretch.
      if (lines[l].orders[i] == lines[l].orders[i - 1]) continue;
      for (const SetUp& setUp : priced[l]) {
        // Where figuresWork has no estimate, the whole exactWorkBudget is charged for each
        // evaluation, so an unknown cost counts as a high one.
        work += evaluationsPerStretch *
                figuresWork(withValue(setUp, range.field, sweptValue(range, setUp, i)), request)
                    .value_or(exactWorkBudget);
      }
    }
  }
  if (work > commandWorkBudget()) {
    // An orderAt that answers nullopt means "cannot tell", the same answer as for refused figures,
    // so the changes stay at the grid's precision.
    for (OrderLine& line : lines) line.orderAt = [](Single) { return std::nullopt; };
  }
  return orderChanges(values, lines, threads);
}

namespace {

// Builds lines, priced and pairs in step: index l means the same pair in all three, and
// crossingsOfPairs relies on it to name the set-ups. Each pair is taken once, with a < b.
std::vector<Crossing> sweepCrossings(const SweepResult& result, const FigureRequest& request,
                                     unsigned threads) {
  const Better better = betterOf(result.figure);
  const SweepRange& range = result.range;
  std::vector<OrderLine> lines;
  std::vector<std::vector<SetUp>> priced;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t a = 0; a < result.series.size(); ++a) {
    for (std::size_t b = a + 1; b < result.series.size(); ++b) {
      const SweepSeries& first = result.series[a];
      const SweepSeries& second = result.series[b];
      OrderLine line;
      for (std::size_t v = 0; v < result.range.values.size(); ++v) {
        line.orders.push_back(orderOf(first.points[v].figure, second.points[v].figure, better));
      }
      // Holds references to `result`, `request` and locals of this function, so it may be called
      // only until sweepCrossings returns. The search below ends before that.
      line.orderAt = [&](Single value) -> std::optional<int> {
        const auto at = [&](const SetUp& s) {
          return withValue(s, range.field, sweptValueAt(range, s, value));
        };
        const PointResult x = pointFigures(at(first.setUp), result.figure, request);
        const PointResult y = pointFigures(at(second.setUp), result.figure, request);
        if (!x.figures || !y.figures) return std::nullopt;
        return orderOf(x.figure, y.figure, better);
      };
      lines.push_back(std::move(line));
      priced.push_back({first.setUp, second.setUp});
      pairs.emplace_back(a, b);
    }
  }
  const std::vector<std::vector<OrderChange>> changes =
      searchOrderChanges(range, std::move(lines), priced, request, threads);
  return crossingsOfPairs(result, changes, pairs);
}

}  // namespace

SweepResult runSweep(const SweepRequest& request, std::atomic<std::size_t>* done,
                     unsigned threads) {
  SweepResult result;
  result.range = request.range;
  result.figure = request.figure;
  result.enemy = request.enemy;
  result.yScale = request.yScale;
  const FigureRequest figures = requestFor(request.figure, request.enemy.hitPoints,
                                           request.setUps.size() * request.range.values.size());
  // Settled once here, so that the grid and the crossing search run with the same number of
  // threads.
  if (threads == 0) threads = sweepThreads(request);
  std::vector<SetUp> setUps;
  for (const NamedSetUp& s : request.setUps) setUps.push_back(s.setUp);
  std::vector<std::vector<PointResult>> points = evaluatePoints(
      setUps, request.range,
      [&](const SetUp& setUp) { return pointFigures(setUp, request.figure, figures); }, done,
      threads);
  for (std::size_t s = 0; s < setUps.size(); ++s) {
    std::vector<Single> values;
    for (std::size_t v = 0; v < request.range.values.size(); ++v) {
      values.push_back(sweptValue(request.range, setUps[s], v));
    }
    // `values` holds the set-up's real field values, own value plus offset in a relative sweep,
    // while range.values keeps the offsets.
    result.series.push_back(
        {request.setUps[s].name, setUps[s], std::move(values), std::move(points[s])});
  }
  // Crossings only between points that all have figures (else the sweep
  // reports its first failure).
  if (firstFailure(result).empty()) result.crossings = sweepCrossings(result, figures, threads);
  return result;
}

// Goes through one set-up's values before the next set-up, so a failure of the first set-up at its
// last value is reported before one of the second at its first.
std::string firstFailure(const SweepResult& result) {
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      if (series.points[v].figures) continue;
      return series.name + " at " + std::string(fieldName(result.range.field)) + "=" +
             valueText(series.values[v]) + ": " + series.points[v].why;
    }
  }
  return {};
}
