#include "race/race_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The most a chance may move within a block of rounds summed as one: the
// bracket of a block is at most its steps times each other, so the
// brackets of all blocks together stay within a few hundredths of a
// percentage point.
constexpr double blockStep = 2e-5;
// Nor more than this many rounds' worth of the chance that nobody has
// killed yet, or a billionth of the expected rounds where they are many:
// the expected rounds of a block are bracketed by its rounds times that
// chance's fall across it.
constexpr double roundsStep = 1e-4;
constexpr double roundsShare = 1e-9;
// The fight goes on while the chance that nobody has killed yet can move a
// figure at all.
constexpr double stillAlive = 1e-16;
// However slowly the chances move, no more blocks than this.
constexpr std::size_t mostBlocks = 1 << 22;

// One set-up's chances at a number of rounds: the figure shown and its
// bounds, each made never to fall from one round to the next (a bound that
// rises is still a bound where the true chance cannot fall).
struct Chances {
  double chance = 0;
  double low = 0;
  double high = 0;
};

Chances rising(const KillChanceBounds& now, const Chances& before) {
  return {std::max(now.chance, before.chance), std::max(now.low, before.low),
          std::max(now.high, before.high)};
}

// Which of the three sequences a sum reads for each set-up.
enum class Reading { chance, low, high };

double read(const Chances& c, Reading r) {
  switch (r) {
    case Reading::chance:
      return c.chance;
    case Reading::low:
      return c.low;
    case Reading::high:
      return c.high;
  }
  return c.chance;
}

// The integral over u in [0, 1] of the product of (a[j] + b[j] u) over
// every j but `skip` and `skipToo`.
double integralOfProduct(std::span<const double> a, std::span<const double> b, std::size_t skip,
                         std::size_t skipToo = std::numeric_limits<std::size_t>::max()) {
  std::vector<double> poly{1.0};  // coefficients of u^0, u^1, ...
  for (std::size_t j = 0; j < a.size(); ++j) {
    if (j == skip || j == skipToo) continue;
    poly.push_back(0);
    for (std::size_t d = poly.size() - 1; d > 0; --d) poly[d] = poly[d] * a[j] + poly[d - 1] * b[j];
    poly[0] *= a[j];
  }
  double sum = 0;
  for (std::size_t d = 0; d < poly.size(); ++d) sum += poly[d] / static_cast<double>(d + 1);
  return sum;
}

double productSkipping(std::span<const double> factors, std::size_t skip) {
  double p = 1;
  for (std::size_t j = 0; j < factors.size(); ++j) {
    if (j != skip) p *= factors[j];
  }
  return p;
}

// The sums of one way of reading the chances.
struct Sums {
  std::vector<double> wins;
  double tie = 0;
  double rounds = 0;
};

}  // namespace

double BoundedFigure::error() const { return std::max(value - low, high - value); }

RaceFigures raceFigures(std::span<const KillDistribution> kills) {
  const std::size_t k = kills.size();
  RaceFigures out;
  out.wins.assign(k, BoundedFigure{});
  double start = std::numeric_limits<double>::infinity();
  double known = 0;
  double fewestExpected = std::numeric_limits<double>::infinity();
  std::size_t killers = 0;
  std::size_t killer = 0;
  for (std::size_t j = 0; j < k; ++j) {
    const KillDistribution& d = kills[j];
    if (!d.expected()) continue;
    ++killers;
    killer = j;
    start = std::min(start, d.possible());
    known = std::max(known, d.knownUpTo());
    fewestExpected = std::min(fewestExpected, *d.expected());
  }
  if (std::isinf(start)) return out;  // nobody ever kills: every chance 0, no rounds

  // The point figures read the chances shown; the lower bound of set-up i's
  // win reads its own lower bounds and the others' upper ones, the upper
  // bound the other way round; the rounds, which only fall as any set-up
  // kills sooner, read the upper bounds for their lower bound and the lower
  // ones for their upper.
  Sums point;
  Sums lower;
  Sums upper;
  for (Sums* s : {&point, &lower, &upper}) s->wins.assign(k, 0);
  // Before `start` rounds nobody can kill: every round until then is fought.
  point.rounds = lower.rounds = upper.rounds = start;

  std::vector<Chances> at(k);  // at round n, every chance 0 below `start`
  double n = start - 1;
  double width = 1;
  std::vector<double> a(k);
  std::vector<double> b(k);
  std::vector<Chances> next(k);
  std::size_t steps = 0;
  const double roundsLimit = std::max(roundsStep, roundsShare * fewestExpected);
  for (;;) {
    // Past 2^53 rounds a block is at least as wide as the doubles there.
    while (n + width == n) width *= 2;
    const double m = std::min(n + width, known);
    if (!(m > n)) break;
    for (std::size_t j = 0; j < k; ++j) next[j] = rising(kills[j].within(m), at[j]);
    double moved = 0;
    for (std::size_t j = 0; j < k; ++j) {
      moved = std::max({moved, next[j].chance - at[j].chance, next[j].low - at[j].low,
                        next[j].high - at[j].high});
    }
    const bool single = m - n == 1;
    double aliveBefore = 1;
    double aliveAfter = 1;
    for (std::size_t j = 0; j < k; ++j) {
      aliveBefore *= 1 - at[j].chance;
      aliveAfter *= 1 - next[j].chance;
    }
    const double roundsMoved = (m - n) * (aliveBefore - aliveAfter);
    if (!single && (moved > blockStep || roundsMoved > roundsLimit)) {
      width = std::max(1.0, std::floor(width / 2));
      continue;
    }
    ++steps;
    single ? ++out.singleRounds : ++out.blocks;
    const double rounds = m - n;

    // Each set-up's chance to be still alive after the block (a) and to kill
    // within it (b), as one reading has them.
    auto load = [&](auto readingOf) {
      for (std::size_t j = 0; j < k; ++j) {
        const Reading r = readingOf(j);
        a[j] = 1 - read(next[j], r);
        b[j] = read(next[j], r) - read(at[j], r);
      }
    };
    // The point figures: round by round exact; over a block, each set-up's
    // kills taken as spread evenly through it (no ties within a block).
    load([](std::size_t) { return Reading::chance; });
    if (single) {
      // Ties: two or more kill in this round and the rest are still alive.
      double none = 1, one = 0, several = 0;
      for (std::size_t j = 0; j < k; ++j) {
        several = several * (a[j] + b[j]) + one * b[j];
        one = one * a[j] + none * b[j];
        none *= a[j];
      }
      point.tie += several;
      for (std::size_t i = 0; i < k; ++i) point.wins[i] += b[i] * productSkipping(a, i);
      point.rounds += none;
    } else {
      // Each set-up's kills spread evenly over the block's rounds, which
      // the still-alive chances then fall through as straight lines (u runs
      // from the block's end, 0, to its start, 1): the integrals, less what
      // the rounds being whole numbers leave out, to first order in 1 /
      // rounds: two set-ups killing in the same round of the block.
      for (std::size_t i = 0; i < k; ++i) point.wins[i] += b[i] * integralOfProduct(a, b, i);
      for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = i + 1; j < k; ++j) {
          if (b[i] == 0 || b[j] == 0) continue;
          const double both = b[i] * b[j] * integralOfProduct(a, b, i, j) / rounds;
          point.tie += both;
          point.wins[i] -= both / 2;
          point.wins[j] -= both / 2;
        }
      }
      // The rounds n + 1 .. m, alive after each: the integral less half the
      // step over the block (the sum takes each round at its end).
      double atStart = 1;
      double atEnd = 1;
      for (std::size_t j = 0; j < k; ++j) {
        atStart *= a[j] + b[j];
        atEnd *= a[j];
      }
      point.rounds += rounds * integralOfProduct(a, b, k) - (atStart - atEnd) / 2;
    }
    // The bounds of each win: its kills in the block counted against the
    // others alive at the block's end (lower) or at its start (upper), which
    // within a single round are the same.
    for (std::size_t i = 0; i < k; ++i) {
      load([&](std::size_t j) { return j == i ? Reading::low : Reading::high; });
      lower.wins[i] += b[i] * productSkipping(a, i);
      load([&](std::size_t j) { return j == i ? Reading::high : Reading::low; });
      if (single) {
        upper.wins[i] += b[i] * productSkipping(a, i);
      } else {
        double p = 1;
        for (std::size_t j = 0; j < k; ++j) {
          if (j != i) p *= a[j] + b[j];
        }
        upper.wins[i] += b[i] * p;
      }
    }
    // The rounds: alive at the block's end for every round of it (lower) or
    // at its start (upper).
    load([](std::size_t) { return Reading::high; });
    lower.rounds += rounds * productSkipping(a, k);
    load([](std::size_t) { return Reading::low; });
    double alive = 1;
    for (std::size_t j = 0; j < k; ++j) alive *= single ? a[j] : a[j] + b[j];
    upper.rounds += rounds * alive;

    at = next;
    n = m;
    double pointAlive = 1;
    for (std::size_t j = 0; j < k; ++j) pointAlive *= 1 - at[j].chance;
    if (pointAlive < stillAlive || steps >= mostBlocks) break;
    if (moved < blockStep / 2 && roundsMoved < roundsLimit / 4) width *= 2;
  }

  // After the last round summed: whoever is alive then may still win, and the
  // fight lasts, from there, no longer than the quickest killer's expected
  // number of hits from the start (an enemy already hurt takes no more).
  for (std::size_t i = 0; i < k; ++i) {
    double alive = 1;
    for (std::size_t j = 0; j < k; ++j) alive *= 1 - (j == i ? at[j].high : at[j].low);
    upper.wins[i] += alive;
  }
  double aliveAtEnd = 1;
  for (const Chances& c : at) aliveAtEnd *= 1 - c.low;
  upper.rounds += aliveAtEnd * fewestExpected;

  double lowSum = 0;
  double highSum = 0;
  for (std::size_t i = 0; i < k; ++i) {
    const double low = std::clamp(lower.wins[i], 0.0, 1.0);
    const double high = std::clamp(upper.wins[i], low, 1.0);
    out.wins[i] = {std::clamp(point.wins[i], low, high), low, high};
    lowSum += low;
    highSum += high;
  }
  // Someone kills for sure: the tie is what the wins leave.
  const double tieLow = std::clamp(1 - highSum, 0.0, 1.0);
  const double tieHigh = std::clamp(1 - lowSum, tieLow, 1.0);
  out.tie = {std::clamp(point.tie, tieLow, tieHigh), tieLow, tieHigh};
  out.rounds = BoundedFigure{std::clamp(point.rounds, lower.rounds, upper.rounds), lower.rounds,
                             upper.rounds};
  if (killers == 1) {
    // The others never kill: the one that can wins every fight, surely.
    for (BoundedFigure& w : out.wins) w = {};
    out.wins[killer] = {1, 1, 1};
    out.tie = {};
  }
  out.accuracy = out.tie.error();
  for (const BoundedFigure& w : out.wins) out.accuracy = std::max(out.accuracy, w.error());
  return out;
}
