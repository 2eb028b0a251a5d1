// Products of chance sequences cut to a fixed length: a[k] is the chance of
// k cells, and the product's [k] the chance that two independent amounts add
// up to k cells. Worked by fast Fourier transform (kissfft, in double
// precision), or term by term where one factor is short, which is then both
// cheaper and free of the transform's rounding.
#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

// Chances of 0, 1, 2, ... cells, with a bound on how far their sum may be
// from the true chances' (0: off only by the rounding of the terms).
struct ChanceSequence {
  std::vector<double> terms;
  double error = 0;
};

class ChanceConvolution {
 public:
  // Products of sequences of `length` terms, cut to `length`.
  explicit ChanceConvolution(std::size_t length);
  ~ChanceConvolution();
  ChanceConvolution(const ChanceConvolution&) = delete;
  ChanceConvolution& operator=(const ChanceConvolution&) = delete;

  std::size_t length() const { return length_; }

  // A factor of products: the sequence with its norms and, where `keep`
  // asks for it (a factor of many products), its transform, made when a
  // product first needs it and kept (as much memory again as the terms).
  struct Factor {
    ChanceSequence sequence;
    std::size_t span = 0;  // one past its last term above 0
    double l2 = 0;         // Euclidean norm of the terms
    bool keep = false;
    mutable std::vector<std::complex<double>> spectrum;
  };
  Factor factor(ChanceSequence a, bool keep = false) const;

  // a * b cut to the length; a negative result of the rounding is taken as
  // 0. Its error: the factors' (every term of each at most 1, each summing
  // to at most 1), plus a bound on the rounding of the transforms.
  ChanceSequence product(const Factor& a, const Factor& b) const;

  // The work of one product of this length, in the units of the exact
  // figures (hit evaluations), for the cost rules: the dearer case, by
  // transform.
  static double productWork(std::size_t length);
  // The most memory a product of this length takes while it works, in
  // bytes: the transforms of both factors and the padded terms.
  static double productMemory(std::size_t length);

 private:
  struct Plans;
  std::size_t length_;
  std::size_t size_;  // of the real transform: a power of two >= 2 x length
  std::unique_ptr<Plans> plans_;

  // The transform of a factor: its kept one, or made into `scratch`.
  // The real sequence of the transform's size whose spectrum `z` holds as
  // a real transform packs it (the values at 0 and at size / 2 in z[0]);
  // z is used up.
  std::vector<double> backInPlace(std::vector<std::complex<double>>& z) const;

  const std::vector<std::complex<double>>& spectrumOf(const Factor& a,
                                                      std::vector<std::complex<double>>& scratch,
                                                      std::vector<double>& padded) const;
};
