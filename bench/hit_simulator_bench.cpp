// One 10,000-hit run on the host clock, against the floor of what its clock
// readings alone cost (three per hit); the hit itself on draws given in
// advance; the report's scans of the table.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <chrono>

#include "console/console.h"
#include "estimator/estimator_state.h"
#include "estimator/hit_model.h"
#include "estimator/hit_simulator.h"
#include "estimator/result_report.h"
#include "host/system_clock.h"
#include "numerics/random_source.h"

namespace {

void perHit(benchmark::State& state) {
  state.counters["per_hit"] = benchmark::Counter(
      hitCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void typicalWeapon(EstimatorState& record) {
  resetEstimatorState(record);
  record.minDamage = 12;
  record.maxDamage = 30;
  record.powerfulBlow = 40;
  record.armorPiercing = 8;
  record.enemyAc = 6;
}

void BM_TenThousandHits(benchmark::State& state) {
  Console console;  // cells only: nothing is shown anywhere
  SystemClock clock;
  RandomSource random;
  EstimatorState record;
  for (auto _ : state) {
    typicalWeapon(record);
    HitSimulator::run(console, record, Mode::weapon, random, clock);
    benchmark::DoNotOptimize(record.totalDamage);
  }
  perHit(state);
}
BENCHMARK(BM_TenThousandHits)->Unit(benchmark::kMillisecond);

void BM_ThreeClockReadingsPerHit(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < hitCount * 3; ++i) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      benchmark::DoNotOptimize(now);
    }
  }
  perHit(state);
}
BENCHMARK(BM_ThreeClockReadingsPerHit)->Unit(benchmark::kMillisecond);

// The run and its floor side by side in every pass, so that a drift of a
// shared machine's speed touches both: `ratio` is the run's time over the
// floor's (30,000 bare readings).
void BM_RunOverFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  SystemClock clock;
  RandomSource random;
  EstimatorState record;
  Clock::duration run{};
  Clock::duration floor{};
  for (auto _ : state) {
    typicalWeapon(record);
    const auto start = Clock::now();
    playHits(record, Mode::weapon, random, clock);
    const auto middle = Clock::now();
    for (int i = 0; i < hitCount * 3; ++i) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      benchmark::DoNotOptimize(now);
    }
    const auto end = Clock::now();
    benchmark::DoNotOptimize(record.totalDamage);
    run += middle - start;
    floor += end - middle;
  }
  state.counters["ratio"] =
      std::chrono::duration<double>(run) / std::chrono::duration<double>(floor);
}
BENCHMARK(BM_RunOverFloor)->Unit(benchmark::kMillisecond);

// The hit's own cost: the steps of one hit on draws made in advance, 10,000
// different ones per pass, no clock.
void BM_PlainHit(benchmark::State& state) {
  EstimatorState record;
  typicalWeapon(record);
  record.strengthBonus = 2.5f;
  const HitInputs inputs = hitInputsOf(record, Mode::weapon);
  static std::array<Single, 3 * hitCount> draws;
  RandomSource random;
  for (Single& r : draws) r = nextRandom(random);
  for (auto _ : state) {
    Single total = 0;
    for (int i = 0; i < hitCount; ++i) {
      total += playHit(inputs, draws[3 * i], draws[3 * i + 1], draws[3 * i + 2]).hitDamage;
    }
    benchmark::DoNotOptimize(total);
  }
  perHit(state);
}
BENCHMARK(BM_PlainHit)->Unit(benchmark::kMicrosecond);

// The report's figures: the average and the two scans for the largest and
// the smallest hit.
void BM_ReportScans(benchmark::State& state) {
  EstimatorState record;
  for (int i = 1; i <= hitCount; ++i) record.hitTable[i] = static_cast<Single>((i * 7919) % 1000);
  record.totalDamage = 4995000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(record.hitTable.data());
    const RunFigures figures = runFigures(record);
    benchmark::DoNotOptimize(figures);
  }
  perHit(state);
}
BENCHMARK(BM_ReportScans)->Unit(benchmark::kMicrosecond);

}  // namespace
