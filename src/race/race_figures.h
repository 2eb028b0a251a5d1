// Who kills first: set-ups fighting identical enemies at the same pace, one
// hit each per round, their numbers of hits to kill independent. A set-up
// wins a fight when it needs fewer hits than every other, and the fight is
// a tie when the fewest hits are shared.
//
// Worked out from each set-up's distribution of the hits to kill
// (figures/kill_distribution.h) as sums over the number of rounds: while the
// chances move by more than a small step from one round to the next, round
// by round, exactly; where they move slowly (enemies that take thousands of
// hits and more), over blocks of rounds whose width keeps every chance's
// step within that small step, each block's share bracketed from both sides.
// Every figure comes with a lower and an upper bound that hold for the true
// figure, given the bounds of the kill chances: the win chance of a set-up
// only rises as its kills come sooner and falls as the others' do, so its
// bounds are the same sums over the kill chances' own bounds.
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
  // Rounds summed one by one, and blocks of rounds (0 where every round was
  // summed on its own): what the sums cost.
  std::size_t singleRounds = 0;
  std::size_t blocks = 0;
};

// The race of the set-ups whose distributions these are, in their order.
RaceFigures raceFigures(std::span<const KillDistribution> kills);
