/*
 * Replays a set-up's run at evenly stepped clock readings and reads the spread off the sorted
 * averages by position. A run that overflows, in its hits or in its average, stays in the list as
 * an empty entry, so it still shifts the percentiles. Other program ends pass through to the
 * caller.
 */
#include "figures/game_spread.h"

#include <algorithm>
#include <cstdint>

#include "estimator/hit_simulator.h"
#include "estimator/result_report.h"
#include "figures/game_estimate.h"
#include "numerics/clock_seconds.h"
#include "numerics/random_source.h"

namespace {

constexpr std::uint32_t hundredthsPerDay = 8'640'000;

// Overflows rank above every average.
bool lowerAverage(const RunAverage& a, const RunAverage& b) {
  // Two overflows compare as equal, which std::sort needs; optional's own < would put them first.
  if (!a || !b) return a && !b;
  return *a < *b;
}

}  // namespace

Single spreadReading(int i, int runs) {
  // The product needs 64 bits: 999 x 8,640,000 is already beyond 32.
  const auto hundredths =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(i) * hundredthsPerDay /
                                 static_cast<std::uint64_t>(std::max(1, runs)));
  return secondsFromHundredths(hundredths);
}

RunAverage frozenClockAverage(const SetUp& setUp, Single reading) {
  try {
    RandomSource random;
    return averageOfTotal(frozenClockTotal(hitInputsOf(setUp), random, reading));
  } catch (const ProgramEnd& end) {
    if (!isOverflow(end)) throw;
    return std::nullopt;
  }
}

GameSpread gameSpread(const SetUp& setUp, int runs) {
  std::vector<Single> readings;
  for (int i = 0; i < runs; ++i) readings.push_back(spreadReading(i, runs));
  std::vector<RunAverage> averages;
  averages.reserve(readings.size());
  for (const std::optional<Single>& total : frozenClockTotals(hitInputsOf(setUp), readings)) {
    if (!total) {
      averages.emplace_back();
      continue;
    }
    try {
      averages.emplace_back(averageOfTotal(*total));
    } catch (const ProgramEnd& end) {
      if (!isOverflow(end)) throw;
      averages.emplace_back();
    }
  }
  GameSpread spread;
  spread.runs = runs;
  if (averages.empty()) return spread;
  std::sort(averages.begin(), averages.end(), lowerAverage);
  spread.overflows = static_cast<int>(std::count(averages.begin(), averages.end(), std::nullopt));
  const std::size_t n = averages.size();
  // With 1000 runs the tail is 50, so low is entry 50 and high entry 949; below 20 runs it is 0
  // and they equal the extremes.
  const std::size_t tail = n / 20;  // 5% of the runs at either end
  spread.lowest = averages.front();
  spread.low = averages[tail];
  spread.high = averages[n - 1 - tail];
  spread.highest = averages.back();
  return spread;
}
