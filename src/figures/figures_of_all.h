// The figures of several set-ups at once, shared out over the work pool
// (figures/work_pool.h).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "figures/game_estimate.h"
#include "figures/game_spread.h"
#include "figures/hit_figures.h"
#include "numerics/clock_seconds.h"
#include "setups/set_up.h"

struct SetUpFigures {
  std::optional<GameEstimate> game;  // when a clock was given
  std::optional<GameSpread> spread;  // with the game: its spread over a day's clock readings
  std::optional<HitFigures> exact;   // nullopt: refused, see `why`
  std::string why;
};

// A clock of its own for each set-up's run (runs read their clock on
// different threads).
using ClockMaker = std::function<std::unique_ptr<TimeOfDay>()>;

// One entry per set-up, in their order. Without a clock maker no game
// estimate is played, nor its spread. `done`, if given, counts the set-ups worked out, for a
// caller that shows progress; `threads` as for parallelFor.
std::vector<SetUpFigures> figuresOfAll(std::span<const SetUp> setUps, const FigureRequest& request,
                                       const ClockMaker& clockMaker = nullptr,
                                       std::atomic<std::size_t>* done = nullptr,
                                       unsigned threads = 0);
