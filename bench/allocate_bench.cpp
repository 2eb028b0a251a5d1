// allocate's searches: 40 points over strength and agility of a bow for the
// fewest hits to a 90% kill of an enemy of 1000 hit points, and 60 points
// over three fields, each on two threads as on a machine of two cores (run
// under `taskset -c 0,1` to hold them to two).
#include <benchmark/benchmark.h>

#include "allocate/allocate_evaluation.h"
#include "allocate/support/allocate_requests.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"

namespace {

const char* const longbow =
    "bow:str=55,agi=70,min=14,max=30,req-str=30,req-agi=40,blow=10,pierce=10";

void allocate40ForHits90(benchmark::State& state) {
  establishFloatSettings();
  AllocateRequest r = requestOf(longbow, {SetUpField::str, SetUpField::agi}, 40);
  r.goal = {FigureKind::hitsFor, 0, 90};
  r.enemy.hitPoints = 1000;
  for (auto _ : state) benchmark::DoNotOptimize(runAllocate(r, nullptr, 2));
}
BENCHMARK(allocate40ForHits90)->Unit(benchmark::kMillisecond)->UseRealTime();

void allocate60OverThreeFields(benchmark::State& state) {
  establishFloatSettings();
  const AllocateRequest r =
      requestOf(longbow, {SetUpField::str, SetUpField::max, SetUpField::pierce}, 60);
  for (auto _ : state) benchmark::DoNotOptimize(runAllocate(r, nullptr, 2));
}
BENCHMARK(allocate60OverThreeFields)->Unit(benchmark::kMillisecond)->UseRealTime();

void allocate60OverThreeFieldsForHits90(benchmark::State& state) {
  establishFloatSettings();
  AllocateRequest r =
      requestOf(longbow, {SetUpField::str, SetUpField::agi, SetUpField::pierce}, 60);
  r.goal = {FigureKind::hitsFor, 0, 90};
  r.enemy.hitPoints = 1000;
  if (allocateRefusal(r)) {
    state.SkipWithError(allocateRefusal(r)->c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(runAllocate(r, nullptr, 2));
}
BENCHMARK(allocate60OverThreeFieldsForHits90)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
