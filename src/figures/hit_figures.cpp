#include "figures/hit_figures.h"

#include <cmath>
#include <cstdio>

#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"
#include "figures/hit_spread.h"

namespace {

// The searches of one quantile (a binary search over the Single patterns)
// and the sums of the summary, counted in passes over the roll pairs.
constexpr double quantilePasses = 31;
// The summary's own three quantiles, the zero chance and the average, plus
// p5, p95 and one asked-for percentile.
constexpr double summaryPasses = 3 * quantilePasses + 4;

std::string hitPointsText(double hp) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", hp);
  return buffer;
}

bool validHitPoints(double hp) { return hp > 0 && std::isfinite(hp); }

double passes(const FigureRequest& request) {
  return summaryPasses + 2 * quantilePasses + (request.percentile ? quantilePasses : 0);
}

double workOf(const ExactHit& hit, const FigureRequest& request) {
  const double perPass = summaryWork(hit) / summaryPasses;
  return perPass * passes(request) + spreadWork(hit);
}

std::optional<std::string> refusalOf(const std::optional<ExactHit>& hit,
                                     const FigureRequest& request) {
  if (request.enemyHp && !validHitPoints(*request.enemyHp)) {
    return "the enemy's hit points must be a positive number";
  }
  if (request.percentile && (*request.percentile < 1 || *request.percentile > 99)) {
    return "a percentile must be a whole number from 1 to 99";
  }
  if (!hit) {
    return "its values are too large or have too many rolls for the exact figures";
  }
  if (workOf(*hit, request) > exactWorkBudget) {
    return "its exact figures would take more than about a second to work out";
  }
  if (request.enemyHp && killWork(*hit, *request.enemyHp) > exactWorkBudget) {
    return "its kill figures against " + hitPointsText(*request.enemyHp) +
           " hit points would take more than about a second to work out";
  }
  return std::nullopt;
}

std::optional<int> firstReaching(const std::vector<double>& within, double chance) {
  for (std::size_t n = 0; n < within.size(); ++n) {
    if (within[n] >= chance) return static_cast<int>(n + 1);
  }
  return std::nullopt;
}

KillFigures killFiguresOf(const ExactHit& hit, double hitPoints, int killWithin) {
  // Compare stops at 99%; a table asked for by length runs to its end.
  const int limit = std::max(killHitLimit, killWithin);
  const Probability enough = killWithin > 0 ? 2 : 0.99L;
  const KillChances chances = killChances(hit, hitPoints, limit, enough);
  KillFigures out;
  for (Probability p : chances.withinHits) out.withinHits.push_back(static_cast<double>(p));
  if (chances.expectedHits) out.hitsToKill = static_cast<double>(*chances.expectedHits);
  out.hits50 = firstReaching(out.withinHits, 0.5);
  out.hits90 = firstReaching(out.withinHits, 0.9);
  out.hits99 = firstReaching(out.withinHits, 0.99);
  out.accuracy = static_cast<double>(chances.accuracy);
  return out;
}

}  // namespace

std::optional<double> KillFigures::within(int k) const {
  if (k < 1) return std::nullopt;
  if (static_cast<std::size_t>(k) <= withinHits.size()) return withinHits[k - 1];
  if (!withinHits.empty() && withinHits.back() == 1) return 1.0;
  return std::nullopt;
}

std::optional<std::string> figuresRefusal(const SetUp& setUp, const FigureRequest& request) {
  return refusalOf(analyseHit(hitInputsOf(setUp)), request);
}

std::optional<HitFigures> hitFigures(const SetUp& setUp, const FigureRequest& request,
                                     std::string& why) {
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  if (auto refusal = refusalOf(hit, request)) {
    why = *refusal;
    return std::nullopt;
  }
  const ExactSummary summary = summarize(*hit);
  HitFigures f;
  f.expected = static_cast<double>(summary.average);
  f.expectedDecimals = summary.averageDecimals;
  f.sd = static_cast<double>(hitSpread(*hit));
  f.smallest = summary.minimum;
  f.largest = summary.maximum;
  f.p5 = quantile(*hit, 0.05L);
  f.p50 = summary.median;
  f.p95 = quantile(*hit, 0.95L);
  f.zeroChance = static_cast<double>(summary.zeroChance);
  if (request.percentile) f.percentile = quantile(*hit, *request.percentile / 100.0L);
  if (request.enemyHp) f.kill = killFiguresOf(*hit, *request.enemyHp, request.killWithin);
  return f;
}
