#include "figures/hit_figures.h"

#include <algorithm>
#include <cmath>

#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

namespace {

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
  // The kill figures fit their allowance whatever the enemy: never refused.
  return std::nullopt;
}

KillFigures killFiguresOf(const ExactHit& hit, const FigureRequest& request) {
  const HitsToKill k =
      hitsToKill(hit, *request.enemyHp, request.killAllowance, request.killMemory);
  KillFigures out;
  Probability bound = 0;
  if (request.killWithin > 0) {
    const KillChance within = k.within(request.killWithin);
    out.withinHits = static_cast<double>(within.chance);
    bound = within.bound();
  }
  if (request.killFigures && k.expected()) {
    out.hitsToKill = static_cast<double>(*k.expected());
    std::optional<double>* reaching[] = {&out.hits50, &out.hits90, &out.hits99};
    const Probability targets[] = {0.5L, 0.9L, 0.99L};
    for (std::size_t i = 0; i < 3; ++i) {
      const HitsToKill::Reach r = *k.reaching(targets[i]);
      *reaching[i] = static_cast<double>(r.hits);
      bound = std::max({bound, r.at.bound(), r.before.bound()});
    }
  }
  out.bound = static_cast<double>(bound);
  return out;
}

}  // namespace

std::optional<std::string> figuresRefusal(const SetUp& setUp, const FigureRequest& request) {
  return refusalOf(analyseHit(hitInputsOf(setUp)), request);
}

std::optional<double> figuresWork(const SetUp& setUp, const FigureRequest& request) {
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  if (refusalOf(hit, request)) return std::nullopt;
  double work = workOf(*hit, request);
  if (request.enemyHp) work += hitsToKillWork(*hit, *request.enemyHp, request.killAllowance);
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
  if (request.enemyHp) f.kill = killFiguresOf(*hit, request);
  return f;
}
