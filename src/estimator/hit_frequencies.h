// The chances of a sum of many hits counted in lattice steps, read from one
// hit's spectrum. On a circle of L steps, the chance that n hits land on a
// run of steps is a sum over the L frequencies of the n-th power of the
// hit's spectrum there. For many hits, only the frequencies where the
// spectrum is close to 1 in size count: the rest are proved small, from a
// coarse transform of the hit and a bound on how fast the spectrum can
// change between its points, and left out with what they could add. What
// is kept is worked out exactly, frequency by frequency, so the work does
// not grow with the circle: a sum of a billion hits costs what a hundred do.
#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <vector>

class HitSpectrum {
 public:
  // One hit of `mass[j]` chance at j steps (none below 0, summing to 1 but
  // for rounding), on a circle of `circle` steps (odd, at least 3), for sums
  // of `fewest` hits or more: a frequency is left out only where the hit's
  // spectrum is proved so small there that its `fewest`-th power cannot
  // move a chance by more than about 1e-6. nullopt where that proof, or the
  // frequencies it keeps, would take more than `allowance` (in the exact
  // figures' units of work).
  // `perKept` is what each frequency kept will cost the questions asked of
  // the spectrum, counted in the allowance too.
  static std::optional<HitSpectrum> of(const std::vector<double>& mass, std::int64_t circle,
                                       long double fewest, double allowance, double perKept = 0);

  // What `of` takes, about, for a hit of `top` steps with this standard
  // deviation (in steps) and `kept` frequencies kept, in the same units.
  static double work(std::size_t top, std::size_t nonzero, long double sd);
  // The most memory `of` takes for a hit of `top` steps, in bytes.
  static double memory(std::size_t top, std::size_t nonzero, long double sd);

  struct Chance {
    long double chance = 0;
    long double error = 0;  // how far the true chance may be from it
  };
  // The chance that n hits (n >= fewest) land, counted modulo the circle,
  // on the `count` steps from `start` on (count in [0, circle]).
  Chance run(long double n, std::int64_t start, std::int64_t count) const;

  // The same for n = first, first + 1, ..., last, each run from
  // floor(n x mean) - (circle - 1) / 2 up to (not including) `end`: the
  // runs below a fixed number of steps as the circle follows the sums'
  // mean, one after the other at a few products per frequency each.
  std::vector<Chance> runsBelow(std::int64_t first, std::int64_t last, long double mean,
                                std::int64_t end) const;

  std::int64_t circle() const { return circle_; }
  std::size_t kept() const { return kept_.size(); }

 private:
  using Complex = std::complex<long double>;
  struct Frequency {
    std::int64_t k = 0;
    long double modulus = 0;
    long double argument = 0;
    long double logarithm = 0;  // of the modulus
    long double growth = 0;     // of the modulus with its error, at most 1
    Complex inverse;            // 1 / (1 - e^(-i theta))
  };
  HitSpectrum() = default;
  long double truncation(long double n) const;
  long double powerError(long double n, const Frequency& f, long double power) const;

  std::int64_t circle_ = 3;
  long double fewest_ = 1;
  long double floor_ = 0;
  long double total_ = 1;       // the hit's chances' sum, 1 but for rounding
  long double valueError_ = 0;  // of each kept value
  // Frequencies worked out but too small to be worth keeping: what they
  // may add for `fewest` hits, and the largest of their sizes, by which it
  // shrinks with each hit more.
  long double droppedAtFewest_ = 0;
  long double droppedModulus_ = 0;
  std::vector<Frequency> kept_;
};
