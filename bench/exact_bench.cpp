// The exact figures for a typical input and for a large one.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

namespace {

HitInputs typical() {
  HitInputs in;
  in.minDamage = 12;
  in.maxDamage = 30;
  in.strengthBonus = 2;
  in.powerfulBlow = 40;
  in.armorPiercing = 8;
  in.enemyAc = 6;
  return in;
}

HitInputs large(Single ac) {
  HitInputs in;
  in.minDamage = 1;
  in.maxDamage = 1'000'000;
  in.powerfulBlow = 1000;
  in.armorPiercing = 1000;
  in.enemyAc = ac;
  return in;
}

void summary(benchmark::State& state, const HitInputs& in) {
  for (auto _ : state) {
    const auto hit = analyseHit(in);
    if (!hit) {
      state.SkipWithError("refused");
      break;
    }
    state.counters["work"] = summaryWork(*hit);
    benchmark::DoNotOptimize(summarize(*hit));
  }
}

void BM_ExactTypical(benchmark::State& state) { summary(state, typical()); }
BENCHMARK(BM_ExactTypical)->Unit(benchmark::kMillisecond);

void BM_ExactLargeAc20(benchmark::State& state) { summary(state, large(20)); }
BENCHMARK(BM_ExactLargeAc20)->Unit(benchmark::kMillisecond);

void BM_ExactLargeAc100(benchmark::State& state) { summary(state, large(100)); }
BENCHMARK(BM_ExactLargeAc100)->Unit(benchmark::kMillisecond);

void kill(benchmark::State& state, const HitInputs& in, double hitPoints) {
  for (auto _ : state) {
    const auto hit = analyseHit(in);
    if (!hit || killWork(*hit, hitPoints) > exactWorkBudget) {
      state.SkipWithError("refused");
      break;
    }
    state.counters["work"] = killWork(*hit, hitPoints);
    benchmark::DoNotOptimize(killChances(*hit, hitPoints));
  }
}

HitInputs armoured(Single blow, Single piercing, Single ac) {
  HitInputs in;
  in.minDamage = 10;
  in.maxDamage = 20;
  in.powerfulBlow = blow;
  in.armorPiercing = piercing;
  in.enemyAc = ac;
  return in;
}

void BM_KillTypical(benchmark::State& state) { kill(state, typical(), 100); }
BENCHMARK(BM_KillTypical)->Unit(benchmark::kMillisecond);

// Many blow rolls against many armour values.
void BM_KillBlow200Ac100(benchmark::State& state) { kill(state, armoured(200, 100, 100), 100); }
BENCHMARK(BM_KillBlow200Ac100)->Unit(benchmark::kMillisecond);

void BM_KillBlow100Ac50(benchmark::State& state) { kill(state, armoured(100, 50, 50), 100); }
BENCHMARK(BM_KillBlow100Ac50)->Unit(benchmark::kMillisecond);

void BM_KillLargeAc20(benchmark::State& state) { kill(state, large(20), 1000); }
BENCHMARK(BM_KillLargeAc20)->Unit(benchmark::kMillisecond);

// What a sweep asks of each set-up at each value: the figures against 1000
// hit points without the bounds, and the chance within a number of hits.
HitInputs sweepTypical() {
  HitInputs in;
  in.minDamage = 10;
  in.maxDamage = 25;
  in.strengthBonus = 8;
  in.powerfulBlow = 10;
  in.armorPiercing = 20;
  in.enemyAc = 30;
  return in;
}

void figures(benchmark::State& state, const HitInputs& in, double hitPoints, bool bounds) {
  KillOptions options;
  options.bounds = bounds;
  for (auto _ : state) {
    const auto hit = analyseHit(in);
    benchmark::DoNotOptimize(killChances(*hit, hitPoints, options));
  }
}

void BM_KillTypical1000(benchmark::State& state) { figures(state, typical(), 1000, true); }
BENCHMARK(BM_KillTypical1000)->Unit(benchmark::kMillisecond);

void BM_KillFiguresTypical100(benchmark::State& state) { figures(state, typical(), 100, false); }
BENCHMARK(BM_KillFiguresTypical100)->Unit(benchmark::kMillisecond);

void BM_KillFiguresTypical1000(benchmark::State& state) { figures(state, typical(), 1000, false); }
BENCHMARK(BM_KillFiguresTypical1000)->Unit(benchmark::kMillisecond);

void BM_KillFiguresSweep1000(benchmark::State& state) {
  figures(state, sweepTypical(), 1000, false);
}
BENCHMARK(BM_KillFiguresSweep1000)->Unit(benchmark::kMillisecond);

void BM_KillWithin10Typical1000(benchmark::State& state) {
  for (auto _ : state) {
    const auto hit = analyseHit(typical());
    benchmark::DoNotOptimize(killWithin(*hit, 1000, 10));
  }
}
BENCHMARK(BM_KillWithin10Typical1000)->Unit(benchmark::kMillisecond);

void BM_ExactSweepTypical(benchmark::State& state) { summary(state, sweepTypical()); }
BENCHMARK(BM_ExactSweepTypical)->Unit(benchmark::kMillisecond);

// The percentiles compare and sweep show, and the standard deviation.
void BM_QuantilesSweepTypical(benchmark::State& state) {
  for (auto _ : state) {
    const auto hit = analyseHit(sweepTypical());
    benchmark::DoNotOptimize(quantiles(*hit, {0.05L, 0.5L, 0.95L}));
  }
}
BENCHMARK(BM_QuantilesSweepTypical)->Unit(benchmark::kMillisecond);

void BM_StandardDeviationLargeAc20(benchmark::State& state) {
  for (auto _ : state) {
    const auto hit = analyseHit(large(20));
    benchmark::DoNotOptimize(standardDeviation(*hit));
  }
}
BENCHMARK(BM_StandardDeviationLargeAc20)->Unit(benchmark::kMillisecond);

// A sweep's whole load: eight set-ups at the 101 armour classes 0 .. 100 on
// two threads, the exact figures (with the percentiles 5, 50 and 95) and,
// with a second argument of 1, the kill figures against 1000 hit points.
void BM_SweepEightSetUpsBy101(benchmark::State& state) {
  struct SetUp {
    Single min, max, bonus, agility, blow, piercing;
    Mode mode;
  };
  const SetUp setUps[8] = {
      {10, 25, 8, 0, 10, 20, Mode::weapon}, {5, 40, 4, 0, 30, 10, Mode::weapon},
      {20, 30, 2, 0, 50, 5, Mode::weapon},  {1, 60, 0, 0, 20, 40, Mode::weapon},
      {8, 18, 3, 2, 15, 25, Mode::bow},     {12, 22, 6, 1, 25, 15, Mode::bow},
      {15, 45, 1, 3, 5, 30, Mode::bow},     {30, 50, 10, 0, 60, 50, Mode::weapon}};
  const bool kill = state.range(0) == 1;
  for (auto _ : state) {
    std::atomic<int> next{0};
    auto work = [&] {
      for (int i; (i = next++) < 8 * 101;) {
        const SetUp& u = setUps[i / 101];
        HitInputs in;
        in.minDamage = u.min;
        in.maxDamage = u.max;
        in.strengthBonus = u.bonus;
        in.agilityBonus = u.agility;
        in.powerfulBlow = u.blow;
        in.armorPiercing = u.piercing;
        in.enemyAc = static_cast<Single>(i % 101);
        in.mode = u.mode;
        const auto hit = analyseHit(in);
        benchmark::DoNotOptimize(summarize(*hit, {0.05L, 0.5L, 0.95L}));
        if (kill) {
          KillOptions options;
          options.bounds = false;
          benchmark::DoNotOptimize(killChances(*hit, 1000, options));
        }
      }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
  }
}
BENCHMARK(BM_SweepEightSetUpsBy101)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sweep's kill-within-K for a large K: the rounds after the chance has
// settled cost nothing.
void BM_KillWithin1000Typical1000(benchmark::State& state) {
  for (auto _ : state) {
    const auto hit = analyseHit(typical());
    benchmark::DoNotOptimize(killWithin(*hit, 1000, 1000));
  }
}
BENCHMARK(BM_KillWithin1000Typical1000)->Unit(benchmark::kMillisecond);

}  // namespace
