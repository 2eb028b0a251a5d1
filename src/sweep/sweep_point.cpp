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
