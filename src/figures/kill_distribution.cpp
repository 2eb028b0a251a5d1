/*
 * Answers how many hits a kill takes from one of two sources: a HitsToKill, or a table of chances
 * whose entry [n - 1] belongs to n hits. Whether hits_ is set decides which, and each query here
 * tests it first, turning the estimator's counts and chances into doubles. killDistributionRequest
 * prepares the request with its allowances; killDistribution passes it to the estimator, adds a
 * spread estimated from one hit and wraps both.
 */
#include "figures/kill_distribution.h"

#include <algorithm>
#include <cmath>

#include "errors/run_time_error.h"
#include "figures/figures_cost.h"

namespace {

KillChanceBounds boundsOf(const KillChance& c) {
  return {static_cast<double>(c.chance), static_cast<double>(c.low), static_cast<double>(c.high)};
}

}  // namespace

KillDistribution::KillDistribution(HitsToKill hits, double sdHits)
    : hits_(std::make_shared<const HitsToKill>(std::move(hits))), sdHits_(sdHits) {}

KillDistribution::KillDistribution(std::vector<KillChanceBounds> table, double possible,
                                   std::optional<double> expected)
    : table_(std::move(table)), possible_(std::max(1.0, possible)), expected_(expected) {
  // The table's own spread, from its chances of each number of hits.
  double before = 0;
  // Differences of the cumulative chances weigh each n: chances 0.5 and 1 give p = 0.5 twice, mean
  // 1.5, square 2.5 and a deviation of sqrt(0.25) = 0.5. A chance below an earlier one adds no
  // negative weight.
  double mean = 0;
  double square = 0;
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const double n = static_cast<double>(i + 1);
    const double p = std::max(0.0, table_[i].chance - before);
    before = std::max(before, table_[i].chance);
    mean += p * n;
    square += p * n * n;
  }
  sdHits_ = std::sqrt(std::max(0.0, square - mean * mean));
}

bool KillDistribution::cheap() const {
  return !hits_ || hits_->method() == KillMethod::settled || hits_->method() == KillMethod::normal;
}

std::vector<KillChanceBounds> KillDistribution::withinEach(const std::vector<double>& hits) const {
  std::vector<KillChanceBounds> out;
  out.reserve(hits.size());
  if (hits_) {
    const std::vector<HitCount> counts(hits.begin(), hits.end());
    for (const KillChance& c : hits_->withinEach(counts)) out.push_back(boundsOf(c));
    return out;
  }
  for (double n : hits) {
    // Written as a negation so that NaN also lands here.
    if (!(n >= 1) || n < possible_) {
      out.push_back({0, 0, 0});
    } else if (n <= static_cast<double>(table_.size())) {
      // A fraction is dropped: n = 2.7 reads entry [1], the chance within 2 hits.
      out.push_back(table_[static_cast<std::size_t>(n) - 1]);
    } else if (table_.empty()) {
      out.push_back({0, 0, 1});
    } else {
      KillChanceBounds last = table_.back();
      // Past the table's end the chance may still rise, so only the lower bound can be kept.
      if (last.low < 1) last.high = 1;
      out.push_back(last);
    }
  }
  return out;
}

double KillDistribution::possible() const {
  if (hits_) return std::max(1.0, static_cast<double>(hits_->possible()));
  return possible_;
}

std::optional<double> KillDistribution::fewestReaching(double target) const {
  if (hits_) {
    const std::optional<HitCount> n = hits_->fewestReaching(target);
    if (!n) return std::nullopt;
    return static_cast<double>(*n);
  }
  for (std::size_t i = 0; i < table_.size(); ++i) {
    // An entry below possible_ is passed over even if its chance is high enough, which agrees with
    // withinEach giving 0 there.
    if (table_[i].chance >= target && static_cast<double>(i + 1) >= possible_) {
      return static_cast<double>(i + 1);
    }
  }
  return std::nullopt;
}

std::optional<double> KillDistribution::expected() const {
  if (!hits_) return expected_;
  const std::optional<long double> e = hits_->expected();
  if (!e) return std::nullopt;
  return static_cast<double>(*e);
}

FigureRequest killDistributionRequest(double hitPoints, std::size_t items) {
  FigureRequest request;
  request.enemyHp = hitPoints;
  request.killAllowance = killAllowance(items);
  request.killMemory = killMemory(items);
  return request;
}

std::optional<KillDistribution> killDistribution(const SetUp& setUp, const FigureRequest& request,
                                                 std::string& why) {
  try {
    std::optional<HitsToKill> hits = killDistributionOf(setUp, request, why);
    if (!hits) return std::nullopt;
    const std::optional<HitFigures> one = hitFigures(setUp, {}, why);
    double sdHits = 0;
    if (one && one->expected > 0 && hits->expected()) {
      // With 25 expected hits, a mean of 40 and a deviation of 10 this is 5 * 10 / 40 = 1.25.
      // Without a positive mean or an expected count the spread stays 0.
      sdHits = std::sqrt(static_cast<double>(*hits->expected())) * one->sd / one->expected;
    }
    return KillDistribution(std::move(*hits), sdHits);
  } catch (const ProgramEnd&) {
    why = "its hits overflow";
    return std::nullopt;
  }
}
