#include "sweep/sweep_evaluation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "numerics/float_settings.h"
#include "setups/set_up_text.h"

std::vector<std::vector<PointResult>> evaluatePoints(std::span<const SetUp> setUps,
                                                     const SweepRange& range,
                                                     const PointEvaluator& evaluate,
                                                     const SweepProgress& progress,
                                                     unsigned threads) {
  const std::size_t values = range.values.size();
  const std::size_t total = setUps.size() * values;
  std::vector<std::vector<PointResult>> points(setUps.size(), std::vector<PointResult>(values));
  if (total == 0) return points;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, total));

  // Points are taken one at a time from a shared counter, so a slow set-up
  // does not hold up a thread's whole share.
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = threads;
  const auto work = [&] {
    establishFloatSettings();
    for (;;) {
      const std::size_t task = next.fetch_add(1);
      if (task >= total) break;
      const std::size_t s = task / values;
      const std::size_t v = task % values;
      points[s][v] = evaluate(withValue(setUps[s], range.field, range.values[v]));
      done.fetch_add(1);
    }
    std::lock_guard lock(mutex);
    if (--running == 0) finished.notify_all();
  };
  std::vector<std::thread> workers;
  workers.reserve(threads);
  // A thread the system will not start (a memory or process limit) leaves
  // its share to the others, or to this thread when none started.
  try {
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    const std::lock_guard lock(mutex);
    running -= threads - static_cast<unsigned>(workers.size());
  }
  if (workers.empty()) {
    running = 1;
    work();
  }
  {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
      if (progress) {
        lock.unlock();
        progress(done.load(), total);
        lock.lock();
      }
    }
  }
  for (std::thread& worker : workers) worker.join();
  return points;
}

SweepResult runSweep(std::span<const std::string> names, std::span<const SetUp> setUps,
                     const SweepRange& range, const SweepFigure& figure,
                     std::optional<double> enemyHp, const SweepProgress& progress,
                     unsigned threads) {
  SweepResult result;
  result.range = range;
  result.figure = figure;
  result.enemyHp = enemyHp;
  const FigureRequest request = requestFor(figure, enemyHp, setUps.size() * range.values.size());
  std::vector<std::vector<PointResult>> points = evaluatePoints(
      setUps, range, [&](const SetUp& setUp) { return pointFigures(setUp, figure, request); },
      progress, threads);
  for (std::size_t s = 0; s < setUps.size(); ++s) {
    result.series.push_back(
        {s < names.size() ? names[s] : std::string(), setUps[s], std::move(points[s])});
  }
  return result;
}

std::string firstFailure(const SweepResult& result) {
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      if (series.points[v].figures) continue;
      return series.name + " at " + std::string(fieldName(result.range.field)) + "=" +
             valueText(result.range.values[v]) + ": " + series.points[v].why;
    }
  }
  return {};
}
