#include "sweep/sweep_point.h"

#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

FigureRequest requestFor(const SweepFigure& figure, std::optional<double> enemyHp) {
  FigureRequest request;
  request.enemyHp = enemyHp;
  if (figure.kind == FigureKind::percentile) request.percentile = figure.n;
  // The kill table is not asked to run to K: that takes it to its whole
  // length. Where it stops short of K, withinHits works the chance out.
  return request;
}

std::optional<double> withinHits(const SetUp& setUp, double enemyHp, int k) {
  const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
  if (!hit) return std::nullopt;
  // Never enough before K: the table runs to K, or to the first certain hit.
  const KillChances chances = killChances(*hit, enemyHp, k, 2);
  const auto n = static_cast<std::size_t>(k);
  if (n <= chances.withinHits.size()) return static_cast<double>(chances.withinHits[n - 1]);
  if (!chances.withinHits.empty() && chances.withinHits.back() == 1) return 1.0;
  return std::nullopt;
}

std::optional<double> figureOf(const HitFigures& figures, const SweepFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return figures.expected;
    case FigureKind::percentile:
      if (figures.percentile) return *figures.percentile;
      return std::nullopt;
    case FigureKind::zeroChance:
      return figures.zeroChance;
    case FigureKind::hitsToKill:
      if (figures.kill) return figures.kill->hitsToKill;
      return std::nullopt;
    case FigureKind::killWithin:
      if (figures.kill) return figures.kill->within(figure.n);
      return std::nullopt;
  }
  return std::nullopt;
}

PointResult pointFigures(const SetUp& setUp, const SweepFigure& figure,
                         const FigureRequest& request) {
  PointResult result;
  try {
    result.figures = hitFigures(setUp, request, result.why);
  } catch (const ProgramEnd&) {
    result.why = "its hits overflow";
  }
  if (!result.figures) return result;
  result.figure = figureOf(*result.figures, figure);
  if (figure.kind == FigureKind::killWithin && !result.figure && request.enemyHp) {
    result.figure = withinHits(setUp, *request.enemyHp, figure.n);
  }
  return result;
}

PointFigure pointFigure(const SetUp& setUp, const SweepFigure& figure,
                        const FigureRequest& request) {
  PointFigure out;
  if (needsEnemyHp(figure)) {
    PointResult point = pointFigures(setUp, figure, request);
    out.worked = point.figures.has_value();
    out.figure = point.figure;
    out.why = std::move(point.why);
    return out;
  }
  try {
    if (std::optional<std::string> refusal = figuresRefusal(setUp, request)) {
      out.why = std::move(*refusal);
      return out;
    }
    const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp));
    if (!hit) return out;  // refused above
    switch (figure.kind) {
      case FigureKind::expected:
        out.figure = static_cast<double>(summaryAverage(*hit));
        break;
      case FigureKind::percentile:
        out.figure = quantiles(*hit, {figure.n / 100.0L}).front();
        break;
      case FigureKind::zeroChance:
        out.figure = static_cast<double>(chanceAtMost(*hit, 0));
        break;
      case FigureKind::hitsToKill:
      case FigureKind::killWithin:
        break;
    }
    out.worked = true;
  } catch (const ProgramEnd&) {
    out.why = "its hits overflow";
  }
  return out;
}
