// The evaluation of a race: from its request (refused up front where it
// must be, race/race_request.h) to the figures its printers read.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/game_spread.h"
#include "race/race_figures.h"
#include "race/race_request.h"

struct Racer {
  std::string name;  // as shown
  SetUp setUp;
  // Its own expected number of hits to kill (nullopt: never).
  std::optional<double> hitsToKill;
  // With RaceRequest::spread: the exact expected damage of one hit and the
  // game's spread around it.
  std::optional<double> expected;
  std::optional<GameSpread> spread;
};

struct RaceResult {
  FigureEnemy enemy;  // with its hit points
  double hitPoints() const { return enemy.hitPoints.value_or(0); }
  std::vector<Racer> racers;
  RaceFigures figures;
  // Why a set-up's figures could not be worked out after all (one line,
  // naming it); empty when they all were.
  std::string failure;
};

// Each set-up's distribution of the hits to kill (and spread) worked out on
// the work pool, then its chances at the rounds the race reads them
// (race/race_figures.h, raceRounds), the set-ups again shared out, `done`
// counting those; `threads` as for parallelFor. Then the race.
RaceResult runRace(const RaceRequest& request, std::atomic<std::size_t>* done = nullptr,
                   unsigned threads = 0);
