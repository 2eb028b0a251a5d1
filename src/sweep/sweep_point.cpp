#include "sweep/sweep_point.h"

#include "errors/run_time_error.h"
#include "figures/figures_cost.h"

FigureRequest requestFor(const SweepFigure& figure, std::optional<double> enemyHp,
                         std::size_t points) {
  FigureRequest request;
  request.enemyHp = enemyHp;
  request.killAllowance = killAllowance(points);
  request.killMemory = killMemory(points);
  if (figure.kind == FigureKind::percentile) request.percentile = figure.n;
  if (figure.kind == FigureKind::killWithin) request.killWithin = figure.n;
  return request;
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
      if (figures.kill) return figures.kill->withinHits;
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
  return result;
}
