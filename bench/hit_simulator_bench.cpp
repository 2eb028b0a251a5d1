// One 10,000-hit run on the host clock, against the floor of what its clock
// readings alone cost (three per hit).
#include <benchmark/benchmark.h>

#include <time.h>

#include "console/console.h"
#include "estimator/estimator_state.h"
#include "estimator/hit_simulator.h"
#include "host/system_clock.h"
#include "numerics/random_source.h"

namespace {

void perHit(benchmark::State& state) {
  state.counters["per_hit"] = benchmark::Counter(
      hitCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TenThousandHits(benchmark::State& state) {
  Console console;  // cells only: nothing is shown anywhere
  SystemClock clock;
  RandomSource random;
  EstimatorState record;
  for (auto _ : state) {
    resetEstimatorState(record);
    record.minDamage = 12;
    record.maxDamage = 30;
    record.powerfulBlow = 40;
    record.armorPiercing = 8;
    record.enemyAc = 6;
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

}  // namespace
