#include "figures/hit_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

namespace {

std::string hitPointsText(double hp) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", hp);
  return buffer;
}

bool validHitPoints(double hp) { return hp > 0 && std::isfinite(hp); }

// The summary's further percentiles: p5, p95 and the one asked for.
std::vector<Probability> percentilesOf(const FigureRequest& request) {
  std::vector<Probability> qs = {0.05L, 0.95L};
  if (request.percentile) qs.push_back(*request.percentile / 100.0L);
  return qs;
}

double workOf(const ExactHit& hit, const FigureRequest& request) {
  return summaryWork(hit, percentilesOf(request).size());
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
  // Priced for as many rounds as the table may run.
  if (request.enemyHp && killWork(*hit, *request.enemyHp,
                                  std::max(killHitLimit, request.killWithin)) > exactWorkBudget) {
    return "its kill figures against " + hitPointsText(*request.enemyHp) +
           " hit points would take more than about a second to work out";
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
  out.hits50 = hitsReaching(chances, 0.5L);
  out.hits90 = hitsReaching(chances, 0.9L);
  out.hits99 = hitsReaching(chances, 0.99L);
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

std::optional<double> figuresWork(const SetUp& setUp, const FigureRequest& request) {
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  if (refusalOf(hit, request)) return std::nullopt;
  double work = workOf(*hit, request);
  if (request.enemyHp) {
    work += killWork(*hit, *request.enemyHp, std::max(killHitLimit, request.killWithin));
  }
  return work;
}

std::optional<HitFigures> hitFigures(const SetUp& setUp, const FigureRequest& request,
                                     std::string& why) {
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  if (auto refusal = refusalOf(hit, request)) {
    why = *refusal;
    return std::nullopt;
  }
  const ExactSummary summary = summarize(*hit, percentilesOf(request));
  HitFigures f;
  f.expected = static_cast<double>(summary.average);
  f.expectedDecimals = summary.averageDecimals;
  f.sd = static_cast<double>(summary.sd);
  f.smallest = summary.minimum;
  f.largest = summary.maximum;
  f.p5 = summary.percentiles[0];
  f.p50 = summary.median;
  f.p95 = summary.percentiles[1];
  f.zeroChance = static_cast<double>(summary.zeroChance);
  if (request.percentile) f.percentile = summary.percentiles[2];
  if (request.enemyHp) f.kill = killFiguresOf(*hit, *request.enemyHp, request.killWithin);
  return f;
}
