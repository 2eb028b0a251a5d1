#include "sweep/sweep_point.h"

#include <cmath>

#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

namespace {

constexpr int killTableLimit = 20;

std::optional<int> fewestHits(const KillChances& chances, Probability chance) {
  for (std::size_t i = 0; i < chances.withinHits.size(); ++i) {
    if (chances.withinHits[i] >= chance) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// The standard deviation by enumerating the combinations where that is
// cheap; NaN where it is not.
double deviation(const ExactHit& hit, Extended mean) {
  if (static_cast<double>(hit.base.count) * static_cast<double>(hit.pairs.size()) > 2e6) {
    return std::nan("");
  }
  Extended second = 0;
  Probability total = 0;
  for (const RollPair& pair : hit.pairs) {
    for (std::int64_t k = 0; k < hit.base.count; ++k) {
      const Probability p = pair.mass * hit.base.mass(k);
      const Extended d = static_cast<Extended>(hit.damage(pair, k)) - mean;
      second += p * d * d;
      total += p;
    }
  }
  return static_cast<double>(std::sqrt(second / total));
}

}  // namespace

PointResult pointFigures(const SetUp& setUp, const SweepFigure& figure,
                         std::optional<double> enemyHp) {
  PointResult result;
  try {
    const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
    if (!hit || summaryWork(*hit) > exactWorkBudget) {
      result.why = "too large to work out in about a second";
      return result;
    }
    const ExactSummary summary = summarize(*hit);
    PointFigures f;
    f.expected = static_cast<double>(summary.average);
    f.sd = deviation(*hit, summary.average);
    f.smallest = summary.minimum;
    f.largest = summary.maximum;
    f.p5 = quantile(*hit, 0.05L);
    f.p50 = quantile(*hit, 0.5L);
    f.p95 = quantile(*hit, 0.95L);
    f.zeroChance = static_cast<double>(summary.zeroChance);
    std::optional<KillChances> within;
    if (enemyHp) {
      if (killWork(*hit, *enemyHp) > exactWorkBudget) {
        result.why = "kill chances too large to work out in about a second";
        return result;
      }
      const KillChances chances = killChances(*hit, *enemyHp, killTableLimit);
      KillFigures kill;
      if (chances.expectedHits) kill.hitsToKill = static_cast<double>(*chances.expectedHits);
      kill.hits50 = fewestHits(chances, 0.5L);
      kill.hits90 = fewestHits(chances, 0.9L);
      kill.hits99 = fewestHits(chances, 0.99L);
      f.kill = kill;
      if (figure.kind == FigureKind::killWithin) {
        // Every chance up to K; the table stops early only where the
        // chance has become certain.
        const KillChances upTo = killChances(*hit, *enemyHp, figure.n, 2);
        const auto k = static_cast<std::size_t>(figure.n);
        f.figure = k <= upTo.withinHits.size() ? static_cast<double>(upTo.withinHits[k - 1]) : 1.0;
      }
    }
    switch (figure.kind) {
      case FigureKind::expected:
        f.figure = f.expected;
        break;
      case FigureKind::percentile:
        f.figure = quantile(*hit, static_cast<Probability>(figure.n) / 100);
        break;
      case FigureKind::zeroChance:
        f.figure = f.zeroChance;
        break;
      case FigureKind::hitsToKill:
        if (f.kill) f.figure = f.kill->hitsToKill;
        break;
      case FigureKind::killWithin:
        break;
    }
    result.figures = f;
  } catch (const ProgramEnd&) {
    result.why = "Overflow";
  }
  return result;
}
