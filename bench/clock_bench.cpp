// What the clock costs a run: every draw of the hit simulation reads the time
// of day, 30,000 times per run.
#include <benchmark/benchmark.h>
#include <time.h>

#include "host/system_clock.h"
#include "numerics/random_source.h"

namespace {

constexpr int drawsPerRun = 30'000;

void BM_SystemClockReading(benchmark::State& state) {
  SystemClock clock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(clock.clockSeconds());
  }
}
BENCHMARK(BM_SystemClockReading);

void BM_BareClockGettime(benchmark::State& state) {
  timespec now{};
  for (auto _ : state) {
    clock_gettime(CLOCK_REALTIME, &now);
    benchmark::DoNotOptimize(now);
  }
}
BENCHMARK(BM_BareClockGettime);

// One run's draws as the simulation makes them: clock, widen, reseed, draw.
void BM_RunOfReseededDraws(benchmark::State& state) {
  SystemClock clock;
  RandomSource source;
  for (auto _ : state) {
    Single sum = 0;
    for (int i = 0; i < drawsPerRun; ++i) {
      reseed(source, static_cast<double>(clock.clockSeconds()));
      sum += nextRandom(source);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * drawsPerRun);
}
BENCHMARK(BM_RunOfReseededDraws)->Unit(benchmark::kMicrosecond);

void BM_RunOfBareClockGettime(benchmark::State& state) {
  timespec now{};
  for (auto _ : state) {
    for (int i = 0; i < drawsPerRun; ++i) {
      clock_gettime(CLOCK_REALTIME, &now);
      benchmark::DoNotOptimize(now);
    }
  }
  state.SetItemsProcessed(state.iterations() * drawsPerRun);
}
BENCHMARK(BM_RunOfBareClockGettime)->Unit(benchmark::kMicrosecond);

}  // namespace
