// Sweeps of eight ordinary set-ups, as `sweep` runs them: over 101 values of
// the armour class with the exact figures, with kill chances against 1000
// hit points, and how the cost grows with the number of values and with the
// damage range. Real time counts: the values run on every core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "numerics/float_settings.h"
#include "sweep/sweep_evaluation.h"

namespace {

// Eight set-ups a player might line up: swords, axes, bows, with and without
// powerful blow and armour piercing.
std::vector<SetUp> eightSetUps(Single rangeScale = 1) {
  const auto weapon = [&](Single str, Single min, Single max, Single req, Single blow,
                          Single pierce) {
    SetUp s;
    s.mode = Mode::weapon;
    s[SetUpField::str] = str;
    s[SetUpField::min] = min * rangeScale;
    s[SetUpField::max] = max * rangeScale;
    s[SetUpField::reqStr] = req;
    s[SetUpField::blow] = blow;
    s[SetUpField::pierce] = pierce;
    return s;
  };
  const auto bow = [&](Single str, Single agi, Single min, Single max, Single blow, Single pierce) {
    SetUp s;
    s.mode = Mode::bow;
    s[SetUpField::str] = str;
    s[SetUpField::agi] = agi;
    s[SetUpField::min] = min * rangeScale;
    s[SetUpField::max] = max * rangeScale;
    s[SetUpField::reqStr] = 30;
    s[SetUpField::reqAgi] = 40;
    s[SetUpField::blow] = blow;
    s[SetUpField::pierce] = pierce;
    return s;
  };
  return {weapon(60, 10, 25, 20, 10, 20), weapon(60, 14, 30, 30, 0, 0),
          weapon(75, 8, 40, 40, 25, 5),   weapon(50, 20, 22, 20, 0, 35),
          bow(55, 70, 8, 19, 0, 10),      bow(55, 80, 12, 24, 15, 0),
          bow(40, 90, 6, 30, 30, 30),     bow(60, 60, 10, 20, 5, 15)};
}

std::vector<std::string> namesOf(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("set-up-" + std::to_string(i + 1));
  return names;
}

SweepRange acRange(int values) {
  std::string error;
  const std::string text = "ac=0..100:" + std::to_string(100.0 / (values - 1));
  SweepRange range = *parseSweepRange(text, error);
  return range;
}

void run(benchmark::State& state, const SweepRange& range, const SweepFigure& figure,
         std::optional<double> enemyHp, Single rangeScale = 1) {
  establishFloatSettings();
  const std::vector<SetUp> setUps = eightSetUps(rangeScale);
  const std::vector<std::string> names = namesOf(setUps.size());
  SweepRequest request{range, figure, {}, {.hitPoints = enemyHp}};
  for (std::size_t i = 0; i < setUps.size(); ++i) request.setUps.push_back({names[i], setUps[i]});
  for (auto _ : state) {
    const SweepResult result = runSweep(request);
    if (!firstFailure(result).empty()) {
      state.SkipWithError(firstFailure(result).c_str());
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  state.counters["points"] = static_cast<double>(setUps.size() * range.values.size());
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(setUps.size() * range.values.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The promise: 8 x 101 in under a second; with --enemy-hp 1000 under five.
void BM_Sweep8x101Exact(benchmark::State& state) { run(state, acRange(101), {}, std::nullopt); }
BENCHMARK(BM_Sweep8x101Exact)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sweep8x101EnemyHp1000(benchmark::State& state) { run(state, acRange(101), {}, 1000.0); }
BENCHMARK(BM_Sweep8x101EnemyHp1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Sweep8x101KillWithin5(benchmark::State& state) {
  run(state, acRange(101), {FigureKind::killWithin, 5}, 1000.0);
}
BENCHMARK(BM_Sweep8x101KillWithin5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Growth with the number of values: 11, 101, 1001.
void BM_SweepValues(benchmark::State& state) {
  run(state, acRange(static_cast<int>(state.range(0))), {}, std::nullopt);
}
BENCHMARK(BM_SweepValues)
    ->Arg(11)
    ->Arg(101)
    ->Arg(1001)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Growth with the damage range: every damage bound times 1, 10, 100, 1000.
void BM_SweepDamageRange(benchmark::State& state) {
  run(state, acRange(101), {}, std::nullopt, static_cast<Single>(state.range(0)));
}
BENCHMARK(BM_SweepDamageRange)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
