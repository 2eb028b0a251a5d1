// What race, the game's spread and break-even cost: the spread of one
// set-up (1000 runs under a clock that stands still) against the game's run
// it stands for; a race of two and of eight set-ups against enemies from a
// few hundred to ten thousand hit points, on every core; and a break-even
// over 201 values with its search. Real time counts where the work pool runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "break_even/break_even_evaluation.h"
#include "figures/game_estimate.h"
#include "figures/game_spread.h"
#include "numerics/float_settings.h"
#include "race/race_evaluation.h"

namespace {

const SetUp mace{Mode::weapon, {60, 0, 19, 29, 30, 0, 20, 20, 10}};
const SetUp halberd{Mode::weapon, {60, 0, 8, 34, 45, 0, 20, 10, 25}};

std::vector<SetUp> eightSetUps() {
  return {
      mace,
      halberd,
      {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}},
      {Mode::weapon, {75, 0, 18, 40, 45, 0, 30, 25, 10}},
      {Mode::bow, {50, 80, 8, 22, 25, 60, 30, 15, 20}},
      {Mode::bow, {35, 95, 12, 30, 20, 70, 40, 20, 35}},
      {Mode::bow, {60, 60, 6, 14, 30, 30, 5, 0, 0}},
      {Mode::weapon, {90, 0, 30, 55, 70, 0, 50, 40, 30}},
  };
}

// The game's 10,000 hits under a clock that stands still, as the dialogue
// plays them: what one run of the spread stands for.
class StandingClock final : public TimeOfDay {
 public:
  Single clockSeconds() override { return 45296.78125f; }
};

void BM_GameRunUnderAStandingClock(benchmark::State& state) {
  establishFloatSettings();
  StandingClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(gameEstimate(mace, clock));
}
BENCHMARK(BM_GameRunUnderAStandingClock)->Unit(benchmark::kMicrosecond);

void BM_GameSpreadOfOne(benchmark::State& state) {
  establishFloatSettings();
  for (auto _ : state) benchmark::DoNotOptimize(gameSpread(mace));
}
BENCHMARK(BM_GameSpreadOfOne)->Unit(benchmark::kMillisecond);

void BM_Race(benchmark::State& state) {
  establishFloatSettings();
  RaceRequest request;
  std::vector<SetUp> setUps = eightSetUps();
  setUps.resize(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < setUps.size(); ++i) {
    request.setUps.push_back({std::string(1, static_cast<char>('a' + i)), setUps[i]});
  }
  request.enemy.hitPoints = static_cast<double>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(runRace(request));
}
BENCHMARK(BM_Race)
    ->ArgsProduct({{2, 8}, {300, 1000, 3000, 10000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BreakEven(benchmark::State& state) {
  establishFloatSettings();
  BreakEvenRequest request;
  request.field = SetUpField::str;
  request.first = {"sword", {Mode::weapon, {60, 0, 10, 25, 20, 0, 30, 10, 20}}};
  request.second = {"axe", {Mode::weapon, {60, 0, 14, 30, 45, 0, 30, 20, 5}}};
  request.to = 200;
  std::string problem;
  request.values = *gridOf({0, 200, std::nullopt, ""}, problem);
  for (auto _ : state) benchmark::DoNotOptimize(runBreakEven(request));
}
BENCHMARK(BM_BreakEven)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
