// The exact figures for a typical input and for a large one.
#include <benchmark/benchmark.h>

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

}  // namespace
