// The number of hits it takes to bring an enemy down, from the exact
// distribution of one hit: the chance to kill within n hits for any n, with
// lower and upper bounds that the true chance is proved to lie between, the
// fewest hits that reach a chance, and the expected number of hits.
//
// The hits add up while they stay below the hit points, so the chance that
// n hits are not yet enough depends only on the distribution of one hit
// below the hit points: counted in cells, its n-th power (restricted to the
// cells below the hit points) is worked out by squaring and multiplying, by
// fast Fourier transform. Each damage is counted at the cell below it (or at
// a lattice point, where every damage lies on one); what the cells leave out
// of a sum of n hits is a sum of n independent residuals, bounded for sure
// by n times their range and, with a chance of error far below the figures'
// precision, by Bernstein's inequality; the chance that the hits fall within
// that margin of the hit points is the gap between the bounds. Where the
// damages lie on a lattice and counting from 0 would cost more, the sum of
// n hits is counted on a circle of steps about its mean and read from one
// hit's spectrum at the few frequencies that count for that many hits
// (estimator/hit_frequencies.h): what falls outside the circle is bounded by
// Bernstein's inequality, the frequencies left out by the proof that they
// are small, and the chances are as close as on the lattice itself, at a
// cost that does not grow with the hit points. The expected number of hits
// is then the sum of those chances over every number of hits that may be
// needed. Where an enemy takes so many hits that cells cannot see one hit
// and the spectrum's roundings would add up, the normal law with the
// Berry-Esseen bound gives the chances instead. Where the smallest
// and the largest hit settle a chance (no n hits can be enough, any n are),
// it is exact.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "estimator/exact_distribution.h"

// A number of hits: a whole number, though beyond 64-bit integers for the
// largest enemies (a hit of 43 against 8.82e20 hit points).
using HitCount = long double;

// The chance to kill within some number of hits.
struct KillChance {
  Probability chance = 0;  // the figure shown, between the bounds
  Probability low = 0;     // the true chance is at least this
  Probability high = 0;    // and at most this
  // How far the true chance can be from the one shown.
  Probability bound() const { return std::max(chance - low, high - chance); }
};

// How a distribution of the hits to kill was worked out, for the notes and
// the tests.
enum class KillMethod {
  settled,  // closed forms: every hit the same, every hit kills, no hit hurts
  lattice,  // cells one lattice step wide, every damage on a lattice point
  cells,    // cells a fraction of the hit points wide
  window,   // lattice steps on a circle about the hits' mean, for many hits
  normal,   // the normal law, for enemies that take very many hits
};

// The most rows the dialogue's kill table shows.
inline constexpr int killTableRows = 20;

// The accuracy aimed at: every chance within 0.01 percentage points. Finer
// cells than that needs are never worked.
inline constexpr Probability killAccuracyGoal = 1e-4L;

class HitsToKill {
 public:
  HitsToKill(HitsToKill&&) noexcept;
  HitsToKill& operator=(HitsToKill&&) noexcept;
  ~HitsToKill();

  // P(N <= n), the chance that n hits (n >= 0) bring the enemy down.
  KillChance within(HitCount n) const;
  // The same for each of `hits`, in rising order: cheaper than one by one,
  // and never falling from one to the next.
  std::vector<KillChance> withinEach(const std::vector<HitCount>& hits) const;
  // The fewest hits whose chance (the one shown) reaches `target` (in
  // (0, 1]), with the chances at it and one hit below it; nullopt when no
  // number of hits ever does (no hit hurts).
  struct Reach {
    HitCount hits = 0;
    KillChance at;
    KillChance before;
  };
  std::optional<Reach> reaching(Probability target) const;
  std::optional<HitCount> fewestReaching(Probability target) const;
  // The expected number of hits; nullopt: never (no hit does damage).
  std::optional<long double> expected() const;
  // The smallest n whose chance can be above 0, and the smallest whose
  // chance is exactly 1 (nullopt: none).
  HitCount possible() const;
  std::optional<HitCount> certain() const;
  KillMethod method() const;

  struct State;

 private:
  friend HitsToKill hitsToKill(const ExactHit& hit, double hitPoints, double allowance,
                               double memory, double chances);
  friend HitsToKill hitsToKillOf(Single damage, double hitPoints);
  explicit HitsToKill(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The chances a distribution is asked for by default: the hits for three
// chances, each found by a few, and a few more; on a circle each costs a few
// sines per frequency kept, counted in its work.
inline constexpr double killChancesAsked = 16;

// The memory the cells of one distribution may take by default, in bytes.
inline constexpr double killMemoryBudget = 48.0 * 1024 * 1024;

// The distribution of the hits to kill an enemy of `hitPoints` (positive,
// finite). `allowance` is the work it may take, in hit evaluations (the
// exact figures' units), and `memory` the bytes its cells may take: the
// cells are as fine as the accuracy goal needs and both permit, for about
// `chances` chances asked of it. Its result is used by one thread at a time
// (it keeps the powers it works out).
HitsToKill hitsToKill(const ExactHit& hit, double hitPoints, double allowance = exactWorkBudget,
                      double memory = killMemoryBudget, double chances = killChancesAsked);

// The same for a hit that always does `damage` (0 or more): closed forms.
HitsToKill hitsToKillOf(Single damage, double hitPoints);

// What hitsToKill and the usual questions to it (the expected hits, the
// hits for three chances, twenty chances) cost, in hit evaluations; never
// much more than `allowance`, beyond what any answer needs (the moments of
// one hit, walking its damages once).
double hitsToKillWork(const ExactHit& hit, double hitPoints, double allowance = exactWorkBudget);
