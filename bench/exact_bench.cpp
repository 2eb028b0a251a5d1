// The exact figures for a typical input and for a large one.
#include <benchmark/benchmark.h>

#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"
#include "figures/figures_cost.h"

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

// The kill figures compare shows: the expected hits and the hits for 50, 90
// and 99%, with their bounds, at the allowance of one set-up.
void kill(benchmark::State& state, const HitInputs& in, double hitPoints,
          double allowance = exactWorkBudget) {
  for (auto _ : state) {
    const auto hit = analyseHit(in);
    state.counters["work"] = hitsToKillWork(*hit, hitPoints, allowance);
    const HitsToKill k = hitsToKill(*hit, hitPoints, allowance);
    for (Probability target : {0.5L, 0.9L, 0.99L}) benchmark::DoNotOptimize(k.reaching(target));
    state.counters["bound"] = static_cast<double>(k.reaching(0.5L)->at.bound());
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

// What a sweep asks of each set-up at each value.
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

void BM_KillTypical100(benchmark::State& state) { kill(state, typical(), 100); }
BENCHMARK(BM_KillTypical100)->Unit(benchmark::kMillisecond);

void BM_KillTypical1000(benchmark::State& state) { kill(state, typical(), 1000); }
BENCHMARK(BM_KillTypical1000)->Unit(benchmark::kMillisecond);

// Many blow rolls against many armour values.
void BM_KillBlow200Ac100(benchmark::State& state) { kill(state, armoured(200, 100, 100), 100); }
BENCHMARK(BM_KillBlow200Ac100)->Unit(benchmark::kMillisecond);

void BM_KillLargeAc20(benchmark::State& state) { kill(state, large(20), 1000); }
BENCHMARK(BM_KillLargeAc20)->Unit(benchmark::kMillisecond);

// Against a million and a billion hit points: the normal law.
void BM_KillTypicalMillion(benchmark::State& state) { kill(state, typical(), 1e6); }
BENCHMARK(BM_KillTypicalMillion)->Unit(benchmark::kMillisecond);

void BM_KillTypicalBillion(benchmark::State& state) { kill(state, typical(), 1e9); }
BENCHMARK(BM_KillTypicalBillion)->Unit(benchmark::kMillisecond);

// One point of a sweep of eight set-ups over 101 values: its share.
void BM_KillSweepPoint1000(benchmark::State& state) {
  kill(state, sweepTypical(), 1000, killAllowance(8 * 101));
}
BENCHMARK(BM_KillSweepPoint1000)->Unit(benchmark::kMillisecond);

// The chance within 10 hits alone, as sweep --figure kill-within-10 needs.
void BM_KillWithin10Typical1000(benchmark::State& state) {
  for (auto _ : state) {
    const auto hit = analyseHit(typical());
    benchmark::DoNotOptimize(hitsToKill(*hit, 1000).within(10));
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

}  // namespace
