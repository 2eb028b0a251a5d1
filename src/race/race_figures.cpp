#include "race/race_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rounds read one by one at most, where a chance costs a product of the
// cells' distributions, and where every chance is cheap.
constexpr double mostRounds = 400;
constexpr double mostCheapRounds = 65536;
// How far from the expected hits the chances can still move, in standard
// deviations of the hits (a normal law's tails there are below 1e-9; a
// count of hits leans to the right, its longer tail).
constexpr double lowTail = 6;
constexpr double highTail = 7;

// Within this many standard deviations of a killer's expected hits its
// chances are read at every round; beyond, in the tails, blocks of rounds
// whose brackets are small, the chances moving little there.
constexpr double coreTail = 3;

// Where one killer's chances move: [first, last].
struct Stretch {
  double first = 0;
  double last = 0;
};

Stretch stretchOf(const KillDistribution& d) {
  const double mean = *d.expected();
  const double sd = d.sdHits();
  return {std::max(d.possible(), std::floor(mean - lowTail * sd - 2)) - 1,
          std::ceil(mean + highTail * sd + 3)};
}

// One set-up's chances at a number of rounds, each made never to fall from
// one round to the next (a bound that rises is still a bound where the true
// chance cannot fall).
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

constexpr std::size_t nobody = std::numeric_limits<std::size_t>::max();

// The integral over u in [0, 1] of the product of (a[j] + b[j] u) over
// every j but `skip` and `skipToo`.
double integralOfProduct(std::span<const double> a, std::span<const double> b,
                         std::size_t skip = nobody, std::size_t skipToo = nobody) {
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

double productSkipping(std::span<const double> factors, std::size_t skip = nobody) {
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

std::vector<double> raceRounds(std::span<const KillDistribution> kills) {
  double from = std::numeric_limits<double>::infinity();
  double to = std::numeric_limits<double>::infinity();
  double leastSd = std::numeric_limits<double>::infinity();
  bool cheap = true;
  std::vector<Stretch> cores;
  for (const KillDistribution& d : kills) {
    if (!d.expected()) continue;
    const Stretch s = stretchOf(d);
    from = std::min(from, s.first);
    to = std::min(to, s.last);
    const double mean = *d.expected();
    const double sd = d.sdHits();
    cores.push_back({std::floor(mean - coreTail * sd), std::ceil(mean + coreTail * sd)});
    leastSd = std::min(leastSd, sd);
    cheap = cheap && d.cheap();
  }
  std::vector<double> rounds;
  if (std::isinf(from)) return rounds;
  const double first = std::max(1.0, from);
  to = std::max(to, first + 1);
  const double most = cheap ? mostCheapRounds : mostRounds;
  // Every round within a killer's core, where the chances move the most;
  // in the tails, rounds a quarter of the least spread apart.
  const double step = std::max(1.0, std::floor(leastSd / 4));
  const auto inCore = [&](double n) {
    return std::any_of(cores.begin(), cores.end(),
                       [&](const Stretch& c) { return n >= c.first && n <= c.last; });
  };
  if (to - first <= 4 * most) {
    for (double n = first; n <= to;) {
      rounds.push_back(n);
      n += inCore(n) || inCore(n + step) ? 1 : std::min(step, to - n > 0 ? to - n : 1);
    }
    if (rounds.size() <= most + 1) return rounds;
    rounds.clear();
  }
  for (double i = 0; i <= most; ++i) {
    const double n = std::floor(first + (to - first) * (i / most));
    if (rounds.empty() || n > rounds.back()) rounds.push_back(n);
  }
  return rounds;
}

std::vector<double> roundsToRead(const KillDistribution& kills, std::span<const double> rounds) {
  std::vector<double> read;
  if (rounds.empty()) return read;
  if (kills.expected()) {
    const Stretch s = stretchOf(kills);
    for (double n : rounds) {
      if (n >= s.first && n <= s.last) read.push_back(n);
    }
  }
  if (read.empty() || read.back() != rounds.back()) read.push_back(rounds.back());
  return read;
}

std::vector<KillChanceBounds> chancesAtEvery(std::span<const double> rounds,
                                             std::span<const double> read,
                                             std::span<const KillChanceBounds> chances) {
  std::vector<KillChanceBounds> out;
  std::size_t next = 0;  // the first read round not before this one
  for (double n : rounds) {
    while (next < read.size() && read[next] < n) ++next;
    if (next < read.size() && read[next] == n) {
      out.push_back(chances[next]);
      continue;
    }
    KillChanceBounds c{0, 0, 1};
    if (next > 0) c.chance = chances[next - 1].chance, c.low = chances[next - 1].low;
    if (next < read.size()) c.high = chances[next].high;
    out.push_back(c);
  }
  return out;
}

RaceFigures raceFigures(std::span<const double> rounds,
                        std::span<const std::vector<KillChanceBounds>> chances,
                        std::span<const std::optional<double>> expected) {
  const std::size_t k = expected.size();
  RaceFigures out;
  out.wins.assign(k, BoundedFigure{});
  std::size_t killers = 0;
  std::size_t killer = 0;
  double fewestExpected = std::numeric_limits<double>::infinity();
  for (std::size_t j = 0; j < k; ++j) {
    if (!expected[j]) continue;
    ++killers;
    killer = j;
    fewestExpected = std::min(fewestExpected, *expected[j]);
  }
  if (killers == 0 || rounds.empty()) return out;  // nobody ever kills: every chance 0

  // The point figures read the chances shown; the lower bound of set-up i's
  // win reads its own lower bounds and the others' upper ones, the upper
  // bound the other way round; the rounds, which only fall as any set-up
  // kills sooner, read the upper bounds for their lower bound and the lower
  // ones for their upper.
  Sums point;
  Sums lower;
  Sums upper;
  for (Sums* s : {&point, &lower, &upper}) s->wins.assign(k, 0);

  std::vector<Chances> at(k);  // at round 0 nobody has killed
  double n = 0;
  std::vector<double> a(k);
  std::vector<double> b(k);
  std::vector<Chances> next(k);
  for (std::size_t t = 0; t < rounds.size(); ++t) {
    const double m = rounds[t];
    if (!(m > n)) continue;
    for (std::size_t j = 0; j < k; ++j) next[j] = rising(chances[j][t], at[j]);
    const bool single = m - n == 1;
    single ? ++out.singleRounds : ++out.blocks;
    const double width = m - n;

    // Each set-up's chance to be still alive after the block (a) and to kill
    // within it (b), as one reading has them.
    auto load = [&](auto readingOf) {
      for (std::size_t j = 0; j < k; ++j) {
        const Reading r = readingOf(j);
        a[j] = 1 - read(next[j], r);
        b[j] = read(next[j], r) - read(at[j], r);
      }
    };
    load([](std::size_t) { return Reading::chance; });
    double alive = productSkipping(a);
    double aliveBefore = 1;
    for (std::size_t j = 0; j < k; ++j) aliveBefore *= a[j] + b[j];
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
      point.rounds += alive;
    } else {
      // Each set-up's kills spread evenly over the block's rounds, which the
      // still-alive chances then fall through as straight lines (u runs from
      // the block's end, 0, to its start, 1): the integrals, less what the
      // rounds being whole numbers leave out, to first order in 1 / width:
      // two set-ups killing in the same round, and each round counted at its
      // end.
      for (std::size_t i = 0; i < k; ++i) point.wins[i] += b[i] * integralOfProduct(a, b, i);
      for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = i + 1; j < k; ++j) {
          if (b[i] == 0 || b[j] == 0) continue;
          const double both = b[i] * b[j] * integralOfProduct(a, b, i, j) / width;
          point.tie += both;
          point.wins[i] -= both / 2;
          point.wins[j] -= both / 2;
        }
      }
      point.rounds += width * integralOfProduct(a, b) - (aliveBefore - alive) / 2;
    }
    // The bounds of each win: its kills in the block counted against the
    // others alive at the block's end (lower) or at its start (upper), which
    // within a single round are the same.
    for (std::size_t i = 0; i < k; ++i) {
      load([&](std::size_t j) { return j == i ? Reading::low : Reading::high; });
      lower.wins[i] += b[i] * productSkipping(a, i);
      load([&](std::size_t j) { return j == i ? Reading::high : Reading::low; });
      double others = 1;
      for (std::size_t j = 0; j < k; ++j) {
        if (j != i) others *= single ? a[j] : a[j] + b[j];
      }
      upper.wins[i] += b[i] * others;
    }
    // The rounds: alive at the block's end for every round of it (lower) or
    // at its start (upper).
    load([](std::size_t) { return Reading::high; });
    lower.rounds += width * productSkipping(a);
    load([](std::size_t) { return Reading::low; });
    double aliveLow = 1;
    for (std::size_t j = 0; j < k; ++j) aliveLow *= single ? a[j] : a[j] + b[j];
    upper.rounds += width * aliveLow;
    at = next;
    n = m;
  }
  // Round 0 is fought by everyone.
  point.rounds += 1;
  lower.rounds += 1;
  upper.rounds += 1;

  // After the last round read: whoever is alive then may still win, and the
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

RaceFigures raceFigures(std::span<const KillDistribution> kills) {
  const std::vector<double> rounds = raceRounds(kills);
  std::vector<std::vector<KillChanceBounds>> chances;
  std::vector<std::optional<double>> expected;
  for (const KillDistribution& d : kills) {
    const std::vector<double> read = roundsToRead(d, rounds);
    chances.push_back(chancesAtEvery(rounds, read, d.withinEach(read)));
    expected.push_back(d.expected());
  }
  return raceFigures(rounds, chances, expected);
}
