#include "estimator/chance_convolution.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <kissfft/kissfft.hh>
#include <limits>
#include <optional>

namespace {

using Complex = std::complex<double>;

// The price of one real transform of n points, per n log2 n, in hit
// evaluations (measured with the kill benchmarks: a transform of 2^16 points
// takes about 0.9 ms).
constexpr double transformPrice = 0.085;

// A bound on the rounding of a product by transform, relative to the
// factors' Euclidean norms and the transform's size n: each of the three
// transforms of log2 n stages moves a result by a few units of the last
// place of the largest, and the sum of n results at most n times that.
// Generous by a factor of several, so that it holds whatever the data.
double transformRounding(std::size_t n, double l2a, double l2b) {
  const double epsilon = std::numeric_limits<double>::epsilon();
  const double stages = std::log2(static_cast<double>(n));
  return 32 * epsilon * stages * static_cast<double>(n) * l2a * l2b;
}

double euclidean(const std::vector<double>& terms) {
  double sum = 0;
  for (double t : terms) sum += t * t;
  return std::sqrt(sum);
}

std::size_t spanOf(const std::vector<double>& terms) {
  std::size_t span = terms.size();
  while (span > 0 && !(terms[span - 1] > 0)) --span;
  return span;
}

}  // namespace

// A real transform of size n is a complex one of n / 2 points, unpacked
// (kissfft's transform_real); the way back packs the spectrum into n / 2
// complex points again and takes the complex inverse.
struct ChanceConvolution::Plans {
  explicit Plans(std::size_t n) : backward(n / 2, true), twiddles(n / 2) {
    const double pi = std::acos(-1.0);
    for (std::size_t k = 0; k < n / 2; ++k) {
      twiddles[k] = std::polar(1.0, -pi * static_cast<double>(k) / static_cast<double>(n / 2));
    }
  }
  // Made when a factor's transform is first needed.
  std::optional<kissfft<double>> forward;
  kissfft<double> backward;
  std::vector<Complex> twiddles;  // e^(-2 pi i k / n)
};

ChanceConvolution::ChanceConvolution(std::size_t length)
    : length_(std::max<std::size_t>(length, 1)),
      size_(std::max<std::size_t>(std::bit_ceil(2 * length_), 4)),
      plans_(std::make_unique<Plans>(size_)) {}

ChanceConvolution::~ChanceConvolution() = default;

double ChanceConvolution::productWork(std::size_t length) {
  const double n = static_cast<double>(std::max<std::size_t>(std::bit_ceil(2 * length), 4));
  // Three transforms per product: each factor's and the way back.
  return 3 * transformPrice * n * std::log2(n);
}

double ChanceConvolution::productMemory(std::size_t length) {
  const double n = static_cast<double>(std::max<std::size_t>(std::bit_ceil(2 * length), 4));
  // The padded terms (n doubles), the spectra of both factors and their
  // product (n / 2 complex values each).
  return 4 * 8 * n;
}

ChanceConvolution::Factor ChanceConvolution::factor(ChanceSequence a, bool keep) const {
  Factor f;
  f.keep = keep;
  a.terms.resize(length_, 0);
  f.span = spanOf(a.terms);
  f.l2 = euclidean(a.terms);
  f.sequence = std::move(a);
  return f;
}

const std::vector<Complex>& ChanceConvolution::spectrumOf(const Factor& a,
                                                          std::vector<Complex>& scratch,
                                                          std::vector<double>& padded) const {
  if (!a.spectrum.empty()) return a.spectrum;
  std::vector<Complex>& out = a.keep ? a.spectrum : scratch;
  padded.assign(size_, 0);
  std::copy(a.sequence.terms.begin(), a.sequence.terms.end(), padded.begin());
  out.resize(size_ / 2);
  if (!plans_->forward) plans_->forward.emplace(size_ / 2, false);
  plans_->forward->transform_real(padded.data(), out.data());
  return out;
}

ChanceSequence ChanceConvolution::product(const Factor& a, const Factor& b) const {
  ChanceSequence out;
  out.terms.assign(length_, 0);
  // Each factor's terms are at most 1 and sum to at most 1, so an error in
  // one moves the product's sum by at most that error.
  out.error = a.sequence.error + b.sequence.error;
  const Factor& shortOne = a.span <= b.span ? a : b;
  const Factor& other = a.span <= b.span ? b : a;
  const double n = static_cast<double>(size_);
  const double direct = static_cast<double>(shortOne.span) * static_cast<double>(other.span);
  if (direct <= 3 * n * std::log2(n)) {
    // Term by term: cheaper than the transforms, and exact but for rounding.
    const std::vector<double>& s = shortOne.sequence.terms;
    const std::vector<double>& o = other.sequence.terms;
    for (std::size_t i = 0; i < shortOne.span; ++i) {
      const double si = s[i];
      if (si == 0) continue;
      const std::size_t last = std::min(other.span, length_ - i);
      double* to = out.terms.data() + i;
      for (std::size_t j = 0; j < last; ++j) to[j] += si * o[j];
    }
    return out;
  }
  std::vector<double> padded;
  std::vector<Complex> scratchA;
  std::vector<Complex> scratchB;
  const std::vector<Complex>& sa = spectrumOf(a, scratchA, padded);
  const std::vector<Complex>& sb = spectrumOf(b, scratchB, padded);
  std::vector<Complex> z(size_ / 2);
  z[0] = Complex(sa[0].real() * sb[0].real(), sa[0].imag() * sb[0].imag());
  for (std::size_t k = 1; k < z.size(); ++k) z[k] = sa[k] * sb[k];
  scratchA.clear();
  scratchA.shrink_to_fit();
  scratchB.clear();
  scratchB.shrink_to_fit();
  const std::vector<double> back = backInPlace(z);
  for (std::size_t m = 0; m < length_; ++m) out.terms[m] = std::max(0.0, back[m]);
  out.error += transformRounding(size_, a.l2, b.l2);
  return out;
}

std::vector<double> ChanceConvolution::backInPlace(std::vector<Complex>& z) const {
  const std::size_t half = size_ / 2;
  // The real spectrum, packed as kissfft gives it ([0] holds the values at
  // 0 and at n / 2, both real), turned into n / 2 complex points, the even
  // and the odd terms' spectra: pairs k and half - k at a time.
  {
    const double dc = z[0].real();
    const double nyquist = z[0].imag();
    z[0] = Complex((dc + nyquist) / 2, (dc - nyquist) / 2);
  }
  for (std::size_t k = 1; 2 * k <= half; ++k) {
    const Complex x = z[k];
    const Complex y = z[half - k];
    const auto packed = [&](Complex at, Complex mirror, std::size_t i) {
      const Complex even = (at + std::conj(mirror)) / 2.0;
      const Complex odd = (at - std::conj(mirror)) / (2.0 * plans_->twiddles[i]);
      return even + Complex(0, 1) * odd;
    };
    z[k] = packed(x, y, k);
    z[half - k] = packed(y, x, half - k);
  }
  // The way back writes the terms as complex pairs: even and odd.
  std::vector<double> out(size_);
  plans_->backward.transform(z.data(), reinterpret_cast<Complex*>(out.data()));
  const double scale = 1 / static_cast<double>(half);
  for (double& t : out) t *= scale;
  return out;
}
