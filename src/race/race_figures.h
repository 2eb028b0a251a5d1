// Who kills first: set-ups fighting identical enemies at the same pace, one
// hit each per round, their numbers of hits to kill independent. A set-up
// wins a fight when it needs fewer hits than every other, and the fight is
// a tie when the fewest hits are shared.
//
// Worked out from each set-up's distribution of the hits to kill
// (figures/kill_distribution.h), read at the rounds of one grid: every round
// from where anyone may kill to where the quickest killer surely has, where
// they are few enough; else rounds evenly spaced, each block between two of
// them bracketed from both sides (its kills counted against the others
// alive at its end, then at its start). Every figure comes with a lower and
// an upper bound that hold for the true figure, given the bounds of the kill
// chances: a set-up's chance to win only rises as its kills come sooner and
// falls as the others' do, so its bounds are the same sums over the kill
// chances' own bounds.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "figures/kill_distribution.h"

// A figure and the bounds the true one lies between.
struct BoundedFigure {
  double value = 0;
  double low = 0;
  double high = 0;

  // How far the true figure can be from `value`.
  double error() const;
};

struct RaceFigures {
  // [i]: the chance that set-up i kills first, alone.
  std::vector<BoundedFigure> wins;
  // The chance that the fewest hits are shared by two set-ups or more.
  BoundedFigure tie;
  // The expected number of rounds until the first kill; nullopt when no
  // set-up ever kills (then every chance is 0).
  std::optional<BoundedFigure> rounds;
  // How far any of the chances (wins and tie) can be from the true one.
  double accuracy = 0;
  // Rounds summed one by one, and blocks of rounds summed as one.
  std::size_t singleRounds = 0;
  std::size_t blocks = 0;
};

// The rounds (rising whole numbers, the first at least 1) at which the race
// reads the set-ups' chances: from one below the first round where any
// killer's chances can move (six standard deviations of its hits below
// their expected number, and never below the first it can kill in), to
// where the quickest killer has killed all but surely (seven above): every
// round within three standard deviations of a killer's expected hits, in
// steps of a quarter of the least standard deviation beyond; at most 400
// rounds (65536 where every chance is cheap), else that many evenly spaced.
// Empty when nobody ever kills. What lies beyond them is bounded all the
// same.
std::vector<double> raceRounds(std::span<const KillDistribution> kills);

// The rounds of `rounds` at which `kills`' chances are read: those within
// its own stretch (from one below the first round where its chances can
// move, as for raceRounds, to where it has surely killed), and the last.
std::vector<double> roundsToRead(const KillDistribution& kills, std::span<const double> rounds);

// Chances at every round of `rounds` from those read at `read` (some of
// them, rising): at a round not read, the chance and the lower bound of the
// nearest read before it (0 before the first), and the upper bound of the
// nearest read after it (1 after the last), as the chances never fall.
std::vector<KillChanceBounds> chancesAtEvery(std::span<const double> rounds,
                                             std::span<const double> read,
                                             std::span<const KillChanceBounds> chances);

// The race from each set-up's chances at `rounds` (chances[i][t] at
// rounds[t]) and its expected hits (nullopt: it never kills).
RaceFigures raceFigures(std::span<const double> rounds,
                        std::span<const std::vector<KillChanceBounds>> chances,
                        std::span<const std::optional<double>> expected);

// Both, reading each set-up's chances at roundsToRead on the calling thread.
RaceFigures raceFigures(std::span<const KillDistribution> kills);
