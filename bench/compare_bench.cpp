// What `compare` of eight ordinary set-ups against 1000 hit points costs:
// the game's run and the exact figures of each, on their threads, then the
// table and its three printers; one set-up's parts alone; and the table of
// the eight by eight enemies with hit points (`compare --vs`), on two
// threads as on two processors.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "compare/compare_table.h"
#include "compare/csv_output.h"
#include "compare/json_output.h"
#include "compare/text_output.h"
#include "compare/versus_evaluation.h"
#include "compare/versus_output.h"
#include "figures/figures_of_all.h"
#include "host/system_clock.h"
#include "numerics/float_settings.h"

namespace {

// Swords, axes and bows as players type them.
std::vector<SetUp> ordinarySetUps() {
  return {
      {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}},
      {Mode::weapon, {75, 0, 18, 40, 45, 0, 30, 25, 10}},
      {Mode::weapon, {40, 0, 5, 12, 10, 0, 10, 5, 5}},
      {Mode::weapon, {90, 0, 30, 55, 70, 0, 50, 40, 30}},
      {Mode::bow, {50, 80, 8, 22, 25, 60, 30, 15, 20}},
      {Mode::bow, {35, 95, 12, 30, 20, 70, 40, 20, 35}},
      {Mode::bow, {60, 60, 6, 14, 30, 30, 5, 0, 0}},
      {Mode::bow, {45, 110, 20, 45, 40, 100, 60, 30, 25}},
  };
}

const ClockMaker hostClock = [] { return std::make_unique<SystemClock>(); };

void BM_CompareEightSetUps(benchmark::State& state) {
  establishFloatSettings();
  const std::vector<SetUp> setUps = ordinarySetUps();
  const std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h"};
  const std::optional<double> hp = state.range(0) > 0
                                       ? std::optional<double>(static_cast<double>(state.range(0)))
                                       : std::nullopt;
  for (auto _ : state) {
    const auto figures = figuresOfAll(setUps, {.enemyHp = hp}, hostClock);
    const CompareTable table = compareTable(names, setUps, figures, {.hitPoints = hp});
    benchmark::DoNotOptimize(compareText(table));
    benchmark::DoNotOptimize(compareCsv(table));
    benchmark::DoNotOptimize(compareJson(table, "1.0.0"));
  }
}
BENCHMARK(BM_CompareEightSetUps)->Arg(1000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameEstimateOfOne(benchmark::State& state) {
  establishFloatSettings();
  const SetUp setUp = ordinarySetUps()[0];
  SystemClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(gameEstimate(setUp, clock));
}
BENCHMARK(BM_GameEstimateOfOne)->Unit(benchmark::kMillisecond);

void BM_ExactFiguresOfOne(benchmark::State& state) {
  establishFloatSettings();
  const std::vector<SetUp> setUps = ordinarySetUps();
  const SetUp& setUp = setUps[static_cast<std::size_t>(state.range(0))];
  const std::optional<double> hp = state.range(1) > 0
                                       ? std::optional<double>(static_cast<double>(state.range(1)))
                                       : std::nullopt;
  std::string why;
  for (auto _ : state) benchmark::DoNotOptimize(hitFigures(setUp, {.enemyHp = hp}, why));
}
BENCHMARK(BM_ExactFiguresOfOne)->ArgsProduct({{0, 2, 7}, {0, 1000}})->Unit(benchmark::kMillisecond);

// Every figure of every pair (their kill figures included), and every
// printer of the table.
void BM_VersusEightByEight(benchmark::State& state) {
  establishFloatSettings();
  VersusRequest request;
  const std::vector<SetUp> setUps = ordinarySetUps();
  for (std::size_t i = 0; i < setUps.size(); ++i) {
    request.setUps.push_back({"s" + std::to_string(i), setUps[i]});
  }
  const Enemy enemies[] = {{0, 50},    {10, 300},  {15, 450},  {25, 900},
                           {35, 1500}, {40, 2500}, {55, 6000}, {70, 20000}};
  for (const Enemy& enemy : enemies) {
    request.enemies.push_back({enemyText(enemy), enemy, 1.0});
  }
  std::string error;
  request.figure = *versusFigureNamed("hits-to-kill", error);
  for (auto _ : state) {
    const VersusResult result = runVersus(request, nullptr, 2);
    for (OutputFormat format : versusFormats()) {
      benchmark::DoNotOptimize(versusOutput(result, format, {{}, "1.0.0"}));
    }
  }
}
BENCHMARK(BM_VersusEightByEight)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
