#include "sweep/sweep_evaluation.h"

#include "figures/work_pool.h"
#include "setups/set_up_text.h"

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
        const std::size_t s = item / values;
        const std::size_t v = item % values;
        points[s][v] = evaluate(withValue(setUps[s], range.field, sweptValue(range, setUps[s], v)));
      },
      done, threads);
  return points;
}

SweepResult runSweep(const SweepRequest& request, std::atomic<std::size_t>* done,
                     unsigned threads) {
  SweepResult result;
  result.range = request.range;
  result.figure = request.figure;
  result.enemy = request.enemy;
  result.yScale = request.yScale;
  const FigureRequest figures = requestFor(request.figure, request.enemy.hitPoints,
                                           request.setUps.size() * request.range.values.size());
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
    result.series.push_back(
        {request.setUps[s].name, setUps[s], std::move(values), std::move(points[s])});
  }
  return result;
}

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
