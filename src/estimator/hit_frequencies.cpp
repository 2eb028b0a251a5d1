#include "estimator/hit_frequencies.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <complex>
#include <kissfft/kissfft.hh>
#include <limits>
#include <optional>

namespace {

using Complex = std::complex<long double>;

constexpr long double pi = 3.141592653589793238462643383279502884L;
constexpr long double epsilon = LDBL_EPSILON;
// What the frequencies left out may add to a chance, at most, for the
// fewest hits asked about (and less for more hits).
constexpr long double leftOutGoal = 5e-6L;
// A run of this many frequencies or fewer is worked out point by point,
// where bounding it would take more evaluations than it has points.
constexpr std::int64_t shortRun = 24;
// The coarse transform has at least this many points per standard
// deviation of the hit (in steps): between two of them the spectrum moves
// by at most about a half, so that most of its points prove their
// neighbourhood small.
constexpr long double pointsPerDeviation = 6;
// Prices in hit evaluations (measured with the kill benchmarks): one term
// of a frequency's sum, one sine and cosine, and a complex transform of n
// points per n log2 n.
constexpr double termPrice = 0.4;
constexpr double sinePrice = 4;
constexpr double transformPrice = 0.17;

// e^(2 pi i x): the turn reduced to an eighth of one by its symmetries, so
// that the sine and cosine only ever see angles up to pi / 4 (beyond, the
// library's reduction of long doubles is dear).
Complex unitTurn(long double x) {
  x -= std::floor(x);
  const long double quarters = 4 * x;
  const long double whole = std::floor(quarters);
  const long double y = quarters - whole;
  long double c = 0;
  long double s = 0;
  if (y <= 0.5L) {
    c = std::cos(y * pi / 2);
    s = std::sin(y * pi / 2);
  } else {
    c = std::sin((1 - y) * pi / 2);
    s = std::cos((1 - y) * pi / 2);
  }
  switch (static_cast<int>(whole) & 3) {
    case 1:
      return {-s, c};
    case 2:
      return {-c, -s};
    case 3:
      return {s, -c};
    default:
      return {c, s};
  }
}

// e^(2 pi i r / n), r reduced to [0, n) first so that the angle is exact
// but for its last rounding.
Complex turn(std::int64_t r, std::int64_t n) {
  r %= n;
  if (r < 0) r += n;
  return unitTurn(static_cast<long double>(r) / static_cast<long double>(n));
}

std::int64_t productModulo(std::int64_t a, std::int64_t b, std::int64_t n) {
  __int128 p = static_cast<__int128>(a) * b % n;
  if (p < 0) p += n;
  return static_cast<std::int64_t>(p);
}

std::int64_t floorOf(long double x) { return static_cast<std::int64_t>(std::floor(x)); }

// The coarse transform is made in pieces of at most this many points.
constexpr std::size_t piece = 8192;

// A power of two up to a piece, else a whole number of pieces.
std::size_t coarseSize(long double sd) {
  const long double points = std::max<long double>(64, pointsPerDeviation * sd + 1);
  if (!(points < 0x1p24L)) return 0;
  const std::size_t wanted = static_cast<std::size_t>(points);
  if (wanted <= piece) return std::bit_ceil(wanted);
  return (wanted + piece - 1) / piece * piece;
}

// One hit's steps and chances, the ones above 0 only, with the moments the
// bounds between frequencies need.
struct Terms {
  std::vector<std::int64_t> step;
  std::vector<long double> mass;
  std::vector<double> weight;  // the masses as doubles, for the sums of many terms
  long double total = 0;
  long double mean = 0;
  long double spread = 0;     // sum of mass x (step - mean)^2
  long double deviation = 0;  // sum of mass x |step - mean|
  long double farthest = 0;   // the largest |step - mean|
  std::int64_t top = 0;
  std::int64_t block = 1;  // steps per block of the phase tables

  explicit Terms(const std::vector<double>& masses) {
    // The total with what each addition rounds off carried along: the
    // whole circle's chance is its power, and a plain sum of many small
    // chances drifts by far more than that power's few units in the last
    // place.
    long double carry = 0;
    for (std::size_t j = 0; j < masses.size(); ++j) {
      if (!(masses[j] > 0)) continue;
      step.push_back(static_cast<std::int64_t>(j));
      mass.push_back(masses[j]);
      weight.push_back(masses[j]);
      const long double sum = total + masses[j];
      carry += total >= masses[j] ? (total - sum) + masses[j] : (masses[j] - sum) + total;
      total = sum;
    }
    total += carry;
    if (step.empty()) return;
    long double moment = 0;
    for (std::size_t i = 0; i < step.size(); ++i) {
      moment += mass[i] * static_cast<long double>(step[i]);
    }
    mean = moment / total;
    for (std::size_t i = 0; i < step.size(); ++i) {
      const long double off = static_cast<long double>(step[i]) - mean;
      spread += mass[i] * off * off;
      deviation += mass[i] * std::fabs(off);
      farthest = std::max(farthest, std::fabs(off));
    }
    // Rounding of the sums above, generously.
    spread *= 1 + 1e-15L;
    top = step.back();
    block = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<long double>(top) + 1)));
  }
  std::size_t size() const { return step.size(); }
  // What the tables of one set of phases cost: a product for each entry
  // and a sine and cosine for every 32nd, then a product for each term.
  double tablesPrice() const {
    const double entries = 2 * static_cast<double>(block) + 1;
    return 2 * entries + sinePrice * entries / 32 + static_cast<double>(size());
  }
  // How far a value of the spectrum, or of its slope, as worked out below,
  // may be from the true one: each term's phase a few units in the last
  // place, the sum one more per term.
  // Each phase comes from tables (in long double) rounded to double, and
  // is stepped up to a run's length, a few units in the last place of a
  // double each time; the sum one more per term.
  long double valueError(bool precise = false) const {
    return (256 + 2 * static_cast<long double>(size())) *
           (precise ? epsilon : std::numeric_limits<double>::epsilon());
  }
  // At an angle that is no frequency of the circle, each term's angle is
  // rounded too, by a few units in the last place of up to pi x top.
  long double angleError() const {
    return valueError() + 8 * pi * (static_cast<long double>(top) + 1) * epsilon;
  }
  long double slopeError() const { return angleError() * (farthest + 1); }
};

struct Value {
  Complex phi;    // the hit's spectrum: sum of mass x e^(i theta step)
  Complex slope;  // sum of mass x (step - mean) x e^(i theta step)
};

// The spectrum and its slope at any angle, from two tables of phases of
// about the square root of the hit's steps each.
// x^0, x^1, ..., x^(count - 1), each from the one before but every 32nd,
// which is `exact(i)`: its rounding stays within about a hundred units in
// the last place.
template <class Exact>
std::vector<Complex> powersOf(std::int64_t count, Complex x, const Exact& exact) {
  std::vector<Complex> out(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    out[static_cast<std::size_t>(i)] =
        i % 32 == 0 ? exact(i) : out[static_cast<std::size_t>(i - 1)] * x;
  }
  return out;
}

// The phases as doubles, real and imaginary parts apart, for sums the
// compiler can keep in registers.
template <class T>
struct PhasesOf {
  std::vector<T> re;
  std::vector<T> im;
};
using Phases = PhasesOf<double>;

// e^(i theta j) for each of the terms' steps j, from a table of the low
// steps and one of the blocks (each about the square root of the hit's
// steps long).
template <class T = double>
PhasesOf<T> phasesFrom(const Terms& t, const std::vector<Complex>& low,
                       const std::vector<Complex>& high) {
  std::vector<T> lowRe(low.size()), lowIm(low.size()), highRe(high.size()), highIm(high.size());
  for (std::size_t i = 0; i < low.size(); ++i) {
    lowRe[i] = static_cast<T>(low[i].real());
    lowIm[i] = static_cast<T>(low[i].imag());
  }
  for (std::size_t i = 0; i < high.size(); ++i) {
    highRe[i] = static_cast<T>(high[i].real());
    highIm[i] = static_cast<T>(high[i].imag());
  }
  PhasesOf<T> out{std::vector<T>(t.size()), std::vector<T>(t.size())};
  for (std::size_t i = 0; i < t.size(); ++i) {
    const std::size_t a = static_cast<std::size_t>(t.step[i] / t.block);
    const std::size_t b = static_cast<std::size_t>(t.step[i] % t.block);
    out.re[i] = highRe[a] * lowRe[b] - highIm[a] * lowIm[b];
    out.im[i] = highRe[a] * lowIm[b] + highIm[a] * lowRe[b];
  }
  return out;
}

// For the angle of `turns` of a full turn.
Phases phasesOf(const Terms& t, long double turns) {
  const std::int64_t blocks = t.top / t.block + 1;
  const std::vector<Complex> low =
      powersOf(t.block, unitTurn(turns), [&](std::int64_t b) { return unitTurn(turns * b); });
  const long double blockTurns = turns * static_cast<long double>(t.block);
  const std::vector<Complex> high = powersOf(blocks, unitTurn(blockTurns), [&](std::int64_t a) {
    return unitTurn(blockTurns * static_cast<long double>(a));
  });
  return phasesFrom(t, low, high);
}

// At the circle's frequency k of n, the turns k j / n reduced exactly
// first.
template <class T = double>
PhasesOf<T> phasesOf(const Terms& t, std::int64_t k, std::int64_t n) {
  const std::int64_t blocks = t.top / t.block + 1;
  const std::vector<Complex> low = powersOf(
      t.block, turn(k, n), [&](std::int64_t b) { return turn(productModulo(k, b, n), n); });
  const std::int64_t blockStep = productModulo(k, t.block, n);
  const std::vector<Complex> high = powersOf(blocks, turn(blockStep, n), [&](std::int64_t a) {
    return turn(productModulo(blockStep, a, n), n);
  });
  return phasesFrom<T>(t, low, high);
}

Value valueAt(const Terms& t, long double theta) {
  const Phases p = phasesOf(t, theta / (2 * pi));
  double phiRe = 0;
  double phiIm = 0;
  double slopeRe = 0;
  double slopeIm = 0;
  const double mean = static_cast<double>(t.mean);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const double w = t.weight[i];
    const double m = w * (static_cast<double>(t.step[i]) - mean);
    phiRe += w * p.re[i];
    phiIm += w * p.im[i];
    slopeRe += m * p.re[i];
    slopeIm += m * p.im[i];
  }
  return Value{Complex(phiRe, phiIm), Complex(slopeRe, slopeIm)};
}

// The spectrum at the circle's frequencies first, ..., last (2 pi k / n),
// one from the one before by a product per term; `steps` are the terms'
// phases at frequency 1.
template <class T>
std::vector<Complex> valuesAt(const Terms& t, const PhasesOf<T>& steps, std::int64_t first,
                              std::int64_t last, std::int64_t n) {
  PhasesOf<T> phase = phasesOf<T>(t, first, n);
  std::vector<Complex> out;
  const std::size_t size = t.size();
  T* re = phase.re.data();
  T* im = phase.im.data();
  const T* stepRe = steps.re.data();
  const T* stepIm = steps.im.data();
  std::vector<T> weights(t.mass.begin(), t.mass.end());
  const T* w = weights.data();
  for (std::int64_t k = first; k <= last; ++k) {
    T sumRe = 0;
    T sumIm = 0;
    for (std::size_t i = 0; i < size; ++i) {
      sumRe += w[i] * re[i];
      sumIm += w[i] * im[i];
      const T r = re[i] * stepRe[i] - im[i] * stepIm[i];
      im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
      re[i] = r;
    }
    out.emplace_back(sumRe, sumIm);
  }
  return out;
}

// A bound on the spectrum's size within `radius` of an angle where it is
// `phi` with the slope `slope` about the hit's mean: Taylor's about any
// centre c, |phi| + radius |slope + d phi| + radius^2 (spread + d^2) / 2
// for d = mean - c, each value within its error; the best of the mean
// itself, 0 (where a large chance of no damage sits) and the d that makes
// the slope's part least.
long double taylorBound(std::complex<double> phi, std::complex<double> slope, long double phiError,
                        long double slopeError, long double radius, long double spread,
                        long double mean, long double floor) {
  const double size = std::sqrt(std::norm(phi));
  const long double curve = radius * radius * spread / 2;
  // Most angles are settled about the mean at once.
  const long double first =
      size + phiError + radius * (std::sqrt(std::norm(slope)) + slopeError) + curve;
  if (first <= floor) return first * (1 + 1e-15L);
  long double best = first;
  auto at = [&](double d) {
    const long double moved =
        std::sqrt(std::norm(slope + d * phi)) + slopeError + std::fabs(d) * phiError;
    best =
        std::min(best, size + phiError + radius * moved + radius * radius * (spread + d * d) / 2);
  };
  at(static_cast<double>(mean));
  if (size > 0) at(-(slope * std::conj(phi)).real() / (size * size));
  // Each double above within a few units in its last place.
  return best * (1 + 1e-15L);
}

// Proves frequencies small or keeps them, within a budget of work.
struct Prover {
  const Terms& terms;
  std::int64_t circle;
  long double floor;
  double budget;
  double spent = 0;
  std::vector<std::pair<std::int64_t, Complex>> kept;
  // The values in long double, where many hits need them closer.
  bool precise = false;
  // The terms' phases at the circle's frequency 1.
  std::optional<PhasesOf<double>> steps;
  std::optional<PhasesOf<long double>> preciseSteps;

  double perKept;
  // The frequencies kept so far are counted at a quarter of their price:
  // most of those near 1 only for few hits are bounded together at the
  // end rather than kept (their whole price is counted then).
  bool afford(double work) {
    spent += work;
    return spent + perKept / 4 * static_cast<double>(kept.size()) <= budget;
  }

  std::int64_t lowestIn(long double a) const {
    const long double k = std::ceil(a * static_cast<long double>(circle) / (2 * pi)) - 1;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(k));
  }
  std::int64_t highestIn(long double b) const {
    const long double k = std::floor(b * static_cast<long double>(circle) / (2 * pi)) + 1;
    return std::min<std::int64_t>((circle - 1) / 2, static_cast<std::int64_t>(k));
  }

  // Every frequency first..last worked out, those not proved small kept.
  bool workOut(std::int64_t first, std::int64_t last) {
    for (std::int64_t from = first; from <= last; from += shortRun) {
      const std::int64_t to = std::min(last, from + shortRun - 1);
      if (!afford(static_cast<double>(terms.size()) * termPrice *
                      static_cast<double>(to - from + 2) +
                  terms.tablesPrice())) {
        return false;
      }
      std::vector<Complex> values;
      if (precise) {
        if (!preciseSteps) preciseSteps = phasesOf<long double>(terms, 1, circle);
        values = valuesAt(terms, *preciseSteps, from, to, circle);
      } else {
        if (!steps) steps = phasesOf(terms, 1, circle);
        values = valuesAt(terms, *steps, from, to, circle);
      }
      for (std::int64_t k = from; k <= to; ++k) {
        const Complex v = values[static_cast<std::size_t>(k - from)];
        if (std::abs(v) + terms.valueError(precise) > floor) kept.emplace_back(k, v);
      }
    }
    return true;
  }

  // The frequencies in [a, b] (angles): proved small as a whole, from the
  // spectrum and its slope at the middle and the largest second moment, or
  // split, or, where few, worked out one by one.
  bool settle(long double a, long double b) {
    const std::int64_t first = lowestIn(a);
    const std::int64_t last = highestIn(b);
    if (last < first) return true;
    if (last - first < shortRun) return workOut(first, last);
    if (!afford(static_cast<double>(terms.size()) * termPrice * 2 + terms.tablesPrice())) {
      return false;
    }
    const long double middle = (a + b) / 2;
    const long double half = (b - a) / 2;
    const Value v = valueAt(terms, middle);
    const long double bound =
        taylorBound(std::complex<double>(v.phi), std::complex<double>(v.slope), terms.angleError(),
                    terms.slopeError(), half, terms.spread, terms.mean, floor);
    if (bound <= floor) return true;
    return settle(a, middle) && settle(middle, b);
  }
};

// For each coarse point i in [0, coarse / 2] (angle 2 pi i / coarse),
// whether the spectrum is proved below `floor` within half a spacing of
// it: from the spectrum and its slope there and the hit's second moment.
// The transform of `coarse` points is made in pieces of at most `piece`
// points, the frequencies of one residue modulo the pieces' count each, so
// that its memory stays small however fine the lattice; empty where the
// work is more than the prover allows.
std::vector<bool> coarselySmall(const Terms& terms, std::size_t coarse, long double floor,
                                Prover& prover) {
  const std::size_t q = std::min(coarse, piece);
  const std::size_t parts = coarse / q;
  const double n = static_cast<double>(q);
  const double each = transformPrice * n * std::log2(std::max(n, 2.0)) + n +
                      2 * static_cast<double>(terms.size()) + terms.tablesPrice();
  if (!prover.afford(each * static_cast<double>(parts))) return {};
  // The transform's rounding: a few units in the last place of the sum of
  // the terms' sizes per stage, the packing of the two parts apart, and the
  // parts' own roundings to double.
  const long double rounding = 8 * (std::log2(static_cast<long double>(coarse)) + 2) *
                                   std::numeric_limits<double>::epsilon() *
                                   (terms.total + terms.deviation) +
                               terms.farthest * std::numeric_limits<double>::epsilon();
  const long double radius = pi / static_cast<long double>(coarse);
  const std::int64_t size = static_cast<std::int64_t>(coarse);
  kissfft<double> transform(q, false);
  // The frequencies r, r + parts, r + 2 parts, ...: the spectrum and its
  // slope together, as the real and the imaginary part of one transform
  // of the terms turned by e^(-2 pi i r j / coarse) and folded.
  auto residue = [&](std::size_t r) {
    std::vector<std::complex<double>> in(q);
    const Phases phases =
        r == 0 ? Phases{std::vector<double>(terms.size(), 1), std::vector<double>(terms.size(), 0)}
               : phasesOf(terms, size - static_cast<std::int64_t>(r), size);
    const double mean = static_cast<double>(terms.mean);
    for (std::size_t i = 0; i < terms.size(); ++i) {
      const std::int64_t j = terms.step[i];
      const std::complex<double> e(phases.re[i], phases.im[i]);
      const double w = terms.weight[i];
      in[static_cast<std::size_t>(j) % q] +=
          e * std::complex<double>(w, w * (static_cast<double>(j) - mean));
    }
    std::vector<std::complex<double>> out(q);
    transform.transform(in.data(), out.data());
    return out;
  };
  std::vector<bool> small(coarse / 2 + 1);
  for (std::size_t r = 0; r <= parts / 2; ++r) {
    const std::size_t mirror = (parts - r) % parts;
    const std::vector<std::complex<double>> here = residue(r);
    const std::vector<std::complex<double>> there = mirror == r ? here : residue(mirror);
    for (std::size_t k = 0; k < q; ++k) {
      const std::size_t i = k * parts + r;
      // The frequency -i is coarse - i: in the mirror's piece at this index.
      const std::size_t at = r == 0 ? (q - k) % q : q - k - 1;
      const std::complex<double> z = here[k];
      const std::complex<double> w = std::conj(there[at]);
      const std::complex<double> phi = (z + w) / 2.0;
      // (z - w) / 2i
      const std::complex<double> half = (z - w) / 2.0;
      const std::complex<double> slope(half.imag(), -half.real());
      const bool proved = taylorBound(phi, slope, rounding, rounding, radius, terms.spread,
                                      terms.mean, floor) <= floor;
      if (i <= coarse / 2) small[i] = proved;
      const std::size_t other = (coarse - i) % coarse;
      if (other <= coarse / 2) small[other] = proved;
    }
  }
  return small;
}

}  // namespace

double HitSpectrum::work(std::size_t top, std::size_t nonzero, long double sd) {
  // The coarse transform in its pieces; what the proof then takes is
  // counted as it goes.
  const double n = static_cast<double>(coarseSize(sd));
  const double terms = static_cast<double>(nonzero);
  return 2 * static_cast<double>(top) + terms + transformPrice * n * std::log2(std::max(n, 2.0)) +
         n + 2 * terms * std::max(1.0, n / 8192);
}

double HitSpectrum::memory(std::size_t top, std::size_t nonzero, long double sd) {
  // Two pieces of the coarse transform, their plan and the proof's marks;
  // the hit's terms and the phases of a run of frequencies.
  const double coarse = static_cast<double>(coarseSize(sd));
  return 48 * std::min(coarse, 8192.0) + coarse / 16 + 112 * static_cast<double>(nonzero) +
         8 * static_cast<double>(top);
}

std::optional<HitSpectrum> HitSpectrum::of(const std::vector<double>& mass, std::int64_t circle,
                                           long double fewest, double allowance, double perKept) {
  if (circle < 3 || circle % 2 == 0 || !(fewest >= 1)) return std::nullopt;
  const Terms terms(mass);
  if (terms.size() == 0) return std::nullopt;
  HitSpectrum s;
  s.circle_ = circle;
  s.fewest_ = fewest;
  s.total_ = terms.total;
  s.floor_ = std::pow(leftOutGoal / (std::log(static_cast<long double>(circle)) + 1), 1 / fewest);
  // The values' rounding, carried through the power of many hits, must
  // stay a small part of the accuracy goal: in long double where doubles
  // are not close enough (else the normal law is closer).
  const bool precise = !(fewest * terms.valueError() <= leftOutGoal / 4);
  s.valueError_ = terms.valueError(precise);
  if (!(fewest * s.valueError_ <= leftOutGoal)) return std::nullopt;
  Prover prover{terms, circle, s.floor_, allowance, 0, {}, precise, {}, {}, perKept};
  if (!prover.afford(2 * static_cast<double>(terms.top) + static_cast<double>(terms.size()))) {
    return std::nullopt;
  }
  const std::size_t coarse = coarseSize(std::sqrt(terms.spread / terms.total));
  if (coarse == 0) return std::nullopt;
  const std::int64_t half = (circle - 1) / 2;
  if (static_cast<std::int64_t>(coarse) >= half) {
    // A small circle: every frequency worked out.
    if (!prover.workOut(1, half)) return std::nullopt;
  } else {
    const std::vector<bool> small = coarselySmall(terms, coarse, s.floor_, prover);
    if (small.empty()) return std::nullopt;
    const long double radius = pi / static_cast<long double>(coarse);
    const std::size_t middle = coarse / 2;
    auto provedSmall = [&](std::size_t i) { return static_cast<bool>(small[i]); };
    // Where much of the circle is not proved small at once (few hits: the
    // size that must be proved is small itself), working out its fine
    // frequencies would cost more than the allowance: said now, before the
    // work is spent. Half of a coarse point's fine frequencies, about, are
    // worked out one by one where they are few; where they are many, the
    // bounds split their span a few times instead.
    {
      double failing = 0;
      for (std::size_t i = 0; i <= middle; ++i) failing += small[i] ? 0 : 1;
      const double fine = static_cast<double>(circle) / static_cast<double>(coarse);
      const double each = std::min(fine / 2, 2 * std::log2(fine + 1) + 2 * shortRun);
      const double work = failing * each * static_cast<double>(terms.size()) * termPrice;
      if (!prover.afford(work)) return std::nullopt;
      prover.spent -= work;
    }
    for (std::size_t i = 0; i <= middle;) {
      if (provedSmall(i)) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j + 1 <= middle && !provedSmall(j + 1)) ++j;
      const long double a = std::max<long double>(0, 2 * pi * i / coarse - radius);
      const long double b = std::min<long double>(pi, 2 * pi * j / coarse + radius);
      if (!prover.settle(a, b)) return std::nullopt;
      i = j + 1;
    }
  }
  if (!(prover.spent <= allowance)) return std::nullopt;
  std::sort(prover.kept.begin(), prover.kept.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  prover.kept.erase(std::unique(prover.kept.begin(), prover.kept.end(),
                                [](const auto& x, const auto& y) { return x.first == y.first; }),
                    prover.kept.end());
  // The frequencies whose share of a run's chance is smallest for the
  // fewest hits are not kept but bounded together, up to a part of the
  // goal: a frequency's share is at most 2 / (circle |sin(pi k / circle)|)
  // times its size to the n.
  {
    std::vector<std::pair<long double, std::size_t>> shares;
    for (std::size_t i = 0; i < prover.kept.size(); ++i) {
      const auto& [k, v] = prover.kept[i];
      const long double weight =
          2 / (static_cast<long double>(circle) *
               std::sin(pi * static_cast<long double>(k) / static_cast<long double>(circle)));
      shares.emplace_back(weight * std::pow(std::abs(v) + s.valueError_, fewest), i);
    }
    std::sort(shares.begin(), shares.end());
    std::vector<bool> dropped(prover.kept.size());
    for (const auto& [share, i] : shares) {
      if (s.droppedAtFewest_ + share > leftOutGoal / 4) break;
      s.droppedAtFewest_ += share;
      s.droppedModulus_ =
          std::max(s.droppedModulus_,
                   std::min<long double>(1, std::abs(prover.kept[i].second) + s.valueError_));
      dropped[i] = true;
    }
    std::size_t to = 0;
    for (std::size_t i = 0; i < prover.kept.size(); ++i) {
      if (!dropped[i]) prover.kept[to++] = prover.kept[i];
    }
    prover.kept.resize(to);
  }
  if (!(prover.spent + perKept * static_cast<double>(prover.kept.size()) <= allowance)) {
    return std::nullopt;
  }
  for (const auto& [k, v] : prover.kept) {
    Frequency f;
    f.k = k;
    f.modulus = std::abs(v);
    f.argument = std::arg(v);
    f.logarithm = std::log(f.modulus);
    f.growth = std::log(std::min<long double>(1, f.modulus + s.valueError_));
    f.inverse = 1.0L / (1.0L - std::conj(turn(k, circle)));
    s.kept_.push_back(f);
  }
  return s;
}

long double HitSpectrum::truncation(long double n) const {
  // Each frequency left out is below floor_ in size, and the run's sum of
  // e^(-i theta m) over the circle, divided by its size, adds up over the
  // frequencies to at most 1 + ln(circle).
  return std::pow(floor_, n) * (std::log(static_cast<long double>(circle_)) + 1) +
         droppedAtFewest_ * std::pow(droppedModulus_, n - fewest_);
}

long double HitSpectrum::powerError(long double n, const Frequency& f, long double power) const {
  // The value's own error carried through the power, and the power's and
  // its angle's roundings.
  const long double carried = n * valueError_ * std::exp((n - 1) * f.growth);
  return carried + power * 16 * epsilon * (1 + n * (std::fabs(f.logarithm) + pi));
}

HitSpectrum::Chance HitSpectrum::run(long double n, std::int64_t start, std::int64_t count) const {
  Chance out;
  const long double all = std::pow(total_, n);
  if (count <= 0) return out;
  if (count >= circle_) {
    out.chance = all;
    out.error = 16 * epsilon * n;
    return out;
  }
  const long double size = static_cast<long double>(circle_);
  long double sum = all * static_cast<long double>(count) / size;
  long double error = truncation(n);
  for (const Frequency& f : kept_) {
    const long double power = std::exp(n * f.logarithm);
    const Complex value = power * unitTurn(n * f.argument / (2 * pi));
    // The run's sum of e^(-i theta m): (e^(-i theta start) - e^(-i theta
    // (start + count))) / (1 - e^(-i theta)), at most 2 / |1 - e^(-i theta)|.
    const Complex from = std::conj(turn(productModulo(f.k, start, circle_), circle_));
    const Complex to = std::conj(turn(productModulo(f.k, start + count, circle_), circle_));
    sum += 2 / size * (value * ((from - to) * f.inverse)).real();
    error += 4 / size * std::abs(f.inverse) * (powerError(n, f, power) + 64 * epsilon);
  }
  out.chance = sum;
  out.error = error + 64 * epsilon * (1 + static_cast<long double>(kept_.size()));
  return out;
}

std::vector<HitSpectrum::Chance> HitSpectrum::runsBelow(std::int64_t first, std::int64_t last,
                                                        long double mean, std::int64_t end) const {
  std::vector<Chance> out;
  if (last < first) return out;
  const std::int64_t half = (circle_ - 1) / 2;
  const long double size = static_cast<long double>(circle_);
  auto startOf = [&](std::int64_t n) { return floorOf(static_cast<long double>(n) * mean) - half; };
  // For each kept frequency: its power of n hits, the run's first phase,
  // and what one more hit multiplies each by, worked out afresh every so
  // often so that the products' roundings stay small; the sizes the error
  // bounds need walked along as plain numbers.
  struct Walk {
    Complex power;
    Complex from;
    Complex to;
    Complex inverse;  // 1 / (1 - e^(-i theta))
    Complex value;
    Complex fewer;              // e^(-i theta floor(mean)), the run's usual move
    Complex more;               // and one step further
    long double across = 0;     // 2 |inverse|: the run's sum is at most this in size
    long double magnitude = 0;  // the value's size to the n
    long double reach = 0;      // (the value's size, with its error, at most 1)^n
    long double grows = 0;      // the value's size with its error, at most 1
    long double logarithm = 0;
  };
  const std::int64_t usual = floorOf(mean);
  constexpr std::int64_t afresh = 64;
  std::vector<Walk> walks(kept_.size());
  long double all = 0;      // total_ to the n
  long double leftOut = 0;  // floor_ to the n
  long double dropped = 0;  // what the frequencies not kept may add
  const long double harmonic = std::log(size) + 1;
  for (std::int64_t n = first; n <= last; ++n) {
    const long double hits = static_cast<long double>(n);
    const std::int64_t start = startOf(n);
    const std::int64_t count = end - start;
    const std::int64_t since = (n - first) % afresh;
    if (since == 0) {
      all = std::pow(total_, hits);
      leftOut = std::pow(floor_, hits);
      dropped = droppedAtFewest_ * std::pow(droppedModulus_, hits - fewest_);
      for (std::size_t i = 0; i < kept_.size(); ++i) {
        const Frequency& f = kept_[i];
        Walk& w = walks[i];
        w.value = f.modulus * unitTurn(f.argument / (2 * pi));
        w.magnitude = std::pow(f.modulus, hits);
        w.power = w.magnitude * unitTurn(hits * f.argument / (2 * pi));
        w.from = std::conj(turn(productModulo(f.k, start, circle_), circle_));
        w.to = std::conj(turn(productModulo(f.k, end, circle_), circle_));
        w.inverse = f.inverse;
        w.across = 2 * std::abs(w.inverse);
        w.fewer = std::conj(turn(productModulo(f.k, usual, circle_), circle_));
        w.more = w.fewer * std::conj(turn(f.k, circle_));
        w.grows = std::min<long double>(1, f.modulus + valueError_);
        w.reach = std::pow(w.grows, hits);
        w.logarithm = std::fabs(std::log(f.modulus)) + pi;
      }
    } else {
      all *= total_;
      leftOut *= floor_;
      dropped *= droppedModulus_;
      const std::int64_t moved = start - startOf(n - 1);
      for (std::size_t i = 0; i < kept_.size(); ++i) {
        Walk& w = walks[i];
        w.power *= w.value;
        w.magnitude *= kept_[i].modulus;
        w.reach *= w.grows;
        if (moved == usual) {
          w.from *= w.fewer;
        } else if (moved == usual + 1) {
          w.from *= w.more;
        } else {
          w.from *= std::conj(turn(productModulo(kept_[i].k, moved, circle_), circle_));
        }
      }
    }
    Chance c;
    if (count <= 0) {
      out.push_back(c);
      continue;
    }
    if (count >= circle_) {
      c.chance = all;
      c.error = 16 * epsilon * hits;
      out.push_back(c);
      continue;
    }
    long double sum = all * static_cast<long double>(count) / size;
    long double error = leftOut * harmonic * (1 + 1e-9L) + dropped;
    // The walked products' roundings, a few units in the last place each.
    const long double drift = 16 * epsilon * static_cast<long double>(since + 1);
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      const Walk& w = walks[i];
      sum += 2 / size * (w.power * ((w.from - w.to) * w.inverse)).real();
      // As powerError, from the sizes walked along.
      const long double carried = hits * valueError_ * w.reach / w.grows;
      const long double rounded = w.magnitude * 16 * epsilon * (1 + hits * w.logarithm);
      error += 2 / size * w.across * (carried + rounded + drift * (1 + w.magnitude) + 64 * epsilon);
    }
    c.chance = sum;
    c.error = error + 64 * epsilon * (1 + static_cast<long double>(kept_.size()));
    out.push_back(c);
  }
  return out;
}
