/*
 * Works out the figures of a single set-up, either in full with the chosen one picked out, or the
 * chosen one alone where that is cheaper. Both ways turn an overflow of the hit model into a
 * reason in `why` instead of letting it end the program, so one bad point does not stop the
 * others.
 */
#include "sweep/sweep_point.h"

#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "figures/figures_cost.h"

FigureRequest requestFor(const SweepFigure& figure, std::optional<double> enemyHp,
                         std::size_t points) {
  FigureRequest request;
  request.enemyHp = enemyHp;
  request.killAllowance = killAllowance(points);
  request.killMemory = killMemory(points);
  askFor(figure, request);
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
  // Figures may be there while `figure` is still empty, as for hits to kill when no hit does
  // damage, so callers test `figures` to learn of a refusal.
  if (!result.figures) return result;
  result.figure = figureOf(*result.figures, figure);
  return result;
}

PointFigure pointFigure(const SetUp& setUp, const SweepFigure& figure,
                        const FigureRequest& request) {
  PointFigure out;
  // Kill figures take the full way, and only the fields a map cell needs are carried over.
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
        // The percentile as a fraction: n = 25 asks for 0.25. One fraction goes in, so the front
        // is the answer.
        out.figure = quantiles(*hit, {figure.n / 100.0L}).front();
        break;
      case FigureKind::zeroChance:
        out.figure = static_cast<double>(chanceAtMost(*hit, 0));
        break;
      case FigureKind::hitsToKill:
      case FigureKind::killWithin:
      case FigureKind::hitsFor:
        break;  // kill figures: above
    }
    // Set last, so that a refusal or an overflow on the way leaves it false.
    out.worked = true;
  } catch (const ProgramEnd&) {
    out.why = "its hits overflow";
  }
  return out;
}
