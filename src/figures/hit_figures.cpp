#include "figures/hit_figures.h"

#include <algorithm>
#include <cmath>

#include "errors/run_time_error.h"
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

// What the figures of a set-up will be made from, found without analysing
// its hit: a few operations whatever its rolls, so that commands price
// thousands of points at once.
struct Priced {
  std::optional<std::string> refusal;
  bool forItsValues = false;   // the refusal is of the values themselves
  std::optional<Single> only;  // the one damage, where every roll has one outcome
  double work = 0;
  double memory = 64 * 1024;  // bytes
};

Priced priceOf(const SetUp& setUp, const FigureRequest& request) {
  Priced p;
  if (request.enemyHp && !validHitPoints(*request.enemyHp)) {
    p.refusal = "the enemy's hit points must be a positive number";
    return p;
  }
  if (request.percentile && (*request.percentile < 1 || *request.percentile > 99)) {
    p.refusal = "a percentile must be a whole number from 1 to 99";
    return p;
  }
  const HitInputs inputs = hitInputsOf(setUp);
  try {
    // However large its values, a hit of one outcome is its own figures.
    p.only = onlyDamage(inputs);
  } catch (const ProgramEnd&) {
    p.refusal = "its hits overflow";
    p.forItsValues = true;
    return p;
  }
  if (p.only) return p;
  const std::optional<HitShape> shape = hitShape(inputs);
  if (!shape) {
    p.refusal = "its values are too large or have too many rolls for the exact figures";
    p.forItsValues = true;
    return p;
  }
  if (neverHurts(inputs, *shape)) {
    p.only = 0;
    return p;
  }
  if (shape->tooManyPairs) {
    p.refusal = "its values are too large or have too many rolls for the exact figures";
    p.forItsValues = true;
    return p;
  }
  p.work = summaryWork(*shape, percentilesOf(request).size());
  // The pairs (the armour list and the pairs made from it), and the list of
  // every damage that short distributions are sorted in, at 32 bytes an
  // entry.
  const double combinations = shape->pairs() * static_cast<double>(shape->base.count);
  p.memory += 64 * shape->pairs() + (combinations <= 2e5 ? 32 * combinations : 0);
  if (p.work > exactWorkBudget) {
    p.refusal = "its exact figures would take more than about a second to work out";
    return p;
  }
  // The kill figures fit their allowance whatever the enemy, beyond the
  // moments of one hit: never refused.
  if (request.enemyHp) {
    const double runs = std::min(static_cast<double>(shape->base.count), 4098.0);
    p.work += request.killAllowance + shape->pairs() * (3 * runs + 4 * 32);
    p.memory += request.killMemory;
  }
  return p;
}

KillFigures killFiguresOf(const HitsToKill& k, const FigureRequest& request) {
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
  const std::optional<double> asked = request.hitsPercent;
  if (asked && *asked != 50 && *asked != 90 && *asked != 99) {
    out.askedPercent = *asked;
    if (const std::optional<HitsToKill::Reach> r = k.reaching(*asked / 100.0L)) {
      out.hitsAsked = static_cast<double>(r->hits);
      bound = std::max({bound, r->at.bound(), r->before.bound()});
    }
  }
  out.bound = static_cast<double>(bound);
  return out;
}

// The figures of a hit that always does `damage`.
HitFigures fixedFigures(Single damage, const FigureRequest& request) {
  HitFigures f;
  f.expected = damage;
  f.smallest = f.largest = f.p5 = f.p50 = f.p95 = damage;
  f.zeroChance = damage == 0 ? 1 : 0;
  if (request.percentile) f.percentile = damage;
  if (request.enemyHp) f.kill = killFiguresOf(hitsToKillOf(damage, *request.enemyHp), request);
  return f;
}

// The set-up's hit analysed for the request: `only` where every roll has
// one outcome (no hit analysed), else the hit, or neither with `why` set
// where the figures are refused.
struct Analysed {
  std::optional<Single> only;
  std::optional<ExactHit> hit;
};

Analysed analysedFor(const SetUp& setUp, const FigureRequest& request, std::string& why) {
  Analysed a;
  const Priced p = priceOf(setUp, request);
  if (p.refusal) {
    why = *p.refusal;
    return a;
  }
  a.only = p.only;
  if (a.only) return a;
  a.hit = analyseHit(hitInputsOf(setUp));
  if (!a.hit) why = "its values are too large or have too many rolls for the exact figures";
  return a;
}

}  // namespace

std::optional<std::string> figuresRefusal(const SetUp& setUp, const FigureRequest& request) {
  return priceOf(setUp, request).refusal;
}

bool refusedForItsValues(const SetUp& setUp) { return priceOf(setUp, {}).forItsValues; }

std::optional<double> figuresWork(const SetUp& setUp, const FigureRequest& request) {
  const Priced p = priceOf(setUp, request);
  if (p.refusal) return std::nullopt;
  return p.work;
}

std::optional<double> figuresMemory(const SetUp& setUp, const FigureRequest& request) {
  const Priced p = priceOf(setUp, request);
  if (p.refusal) return std::nullopt;
  return p.memory;
}

std::optional<HitsToKill> killDistributionOf(const SetUp& setUp, const FigureRequest& request,
                                             std::string& why) {
  const Analysed a = analysedFor(setUp, request, why);
  if (a.only) return hitsToKillOf(*a.only, *request.enemyHp);
  if (!a.hit) return std::nullopt;
  return hitsToKill(*a.hit, *request.enemyHp, request.killAllowance, request.killMemory);
}

std::optional<HitFigures> hitFigures(const SetUp& setUp, const FigureRequest& request,
                                     std::string& why) {
  const Analysed a = analysedFor(setUp, request, why);
  if (a.only) return fixedFigures(*a.only, request);
  if (!a.hit) return std::nullopt;
  const ExactHit& hit = *a.hit;
  const ExactSummary summary = summarize(hit, percentilesOf(request));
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
  if (request.enemyHp) {
    f.kill = killFiguresOf(
        hitsToKill(hit, *request.enemyHp, request.killAllowance, request.killMemory), request);
  }
  return f;
}
