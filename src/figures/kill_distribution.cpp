#include "figures/kill_distribution.h"

#include <algorithm>
#include <cmath>

#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

namespace {

// The first n with n x `each` >= `hitPoints`, worked as the kill chances
// settle their chances; infinity when `each` is 0.
double hitsOf(Single each, double hitPoints) {
  if (!(each > 0)) return std::numeric_limits<double>::infinity();
  const Extended hp = hitPoints;
  Extended n = std::max<Extended>(1, std::ceil(hp / static_cast<Extended>(each)) - 1);
  while (n * static_cast<Extended>(each) < hp) n += 1;
  return static_cast<double>(n);
}

}  // namespace

KillDistribution::KillDistribution(std::vector<KillChanceBounds> table, double possible,
                                   std::optional<double> expected, double knownUpTo)
    : table_(std::move(table)),
      possible_(std::max(1.0, possible)),
      expected_(expected),
      knownUpTo_(knownUpTo) {}

KillChanceBounds KillDistribution::within(double n) const {
  if (!(n >= 1) || n < possible_) return {0, 0, 0};
  if (n <= static_cast<double>(table_.size())) return table_[static_cast<std::size_t>(n) - 1];
  if (table_.empty()) return {0, 0, 1};
  KillChanceBounds last = table_.back();
  if (n > knownUpTo_) last.high = 1;
  return last;
}

double KillDistribution::bound() const {
  double most = 0;
  for (const KillChanceBounds& c : table_) {
    most = std::max({most, c.chance - c.low, c.high - c.chance});
  }
  return most;
}

FigureRequest killDistributionRequest(double hitPoints) {
  return {.enemyHp = hitPoints, .killWithin = killHitLimit};
}

std::optional<KillDistribution> killDistribution(const SetUp& setUp, double hitPoints,
                                                 std::string& why) {
  try {
    if (auto refusal = figuresRefusal(setUp, killDistributionRequest(hitPoints))) {
      why = *refusal;
      return std::nullopt;
    }
    const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
    if (!hit) {
      why = "its values are too large or have too many rolls for the exact figures";
      return std::nullopt;
    }
    const ExactSummary summary = summarize(*hit);
    // Never stopped early: the table runs to its limit or to certainty.
    const KillChances chances = killChances(*hit, hitPoints, killHitLimit, 2);
    const double possible = hitsOf(summary.maximum, hitPoints);
    const double certain = hitsOf(summary.minimum, hitPoints);
    const double accuracy = static_cast<double>(chances.accuracy);
    std::vector<KillChanceBounds> table;
    for (std::size_t i = 0; i < chances.withinHits.size(); ++i) {
      const double n = static_cast<double>(i + 1);
      const double p = static_cast<double>(chances.withinHits[i]);
      // Where the extremes settle it the chance is exact.
      if (n < possible || n >= certain) {
        table.push_back({p, p, p});
      } else {
        table.push_back({p, std::max(0.0, p - accuracy), std::min(1.0, p + accuracy)});
      }
    }
    std::optional<double> expected;
    if (chances.expectedHits) expected = static_cast<double>(*chances.expectedHits);
    const bool settled = static_cast<double>(table.size()) >= certain || !expected;
    return KillDistribution(std::move(table), possible, expected,
                            settled ? std::numeric_limits<double>::infinity()
                                    : static_cast<double>(chances.withinHits.size()));
  } catch (const ProgramEnd&) {
    why = "its hits overflow";
    return std::nullopt;
  }
}
