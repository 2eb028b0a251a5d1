#include "figures/figures_of_all.h"

#include "figures/work_pool.h"

std::vector<SetUpFigures> figuresOfAll(std::span<const SetUp> setUps, const FigureRequest& request,
                                       const ClockMaker& clockMaker, std::atomic<std::size_t>* done,
                                       unsigned threads) {
  std::vector<SetUpFigures> out(setUps.size());
  // The game's run and its spread (a thousand runs under a clock that stands
  // still, some 30 ms) are short beside the exact figures: one item each.
  parallelFor(
      setUps.size(),
      [&](std::size_t i) {
        out[i].exact = hitFigures(setUps[i], request, out[i].why);
        if (clockMaker) {
          const std::unique_ptr<TimeOfDay> clock = clockMaker();
          out[i].game = gameEstimate(setUps[i], *clock);
          out[i].spread = gameSpread(setUps[i]);
        }
      },
      done, threads);
  return out;
}
