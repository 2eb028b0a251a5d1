#include "sweep/sweep_cells.h"

#include <cmath>

#include "figures/figure_text.h"

std::string figureText(const std::optional<double>& v, const SweepFigure& figure) {
  if (!v) return needsEnemyHp(figure) ? std::string(neverWord) : "-";
  if (isChance(figure)) return percentText(*v);
  if (std::fabs(*v) >= 1e9) return formatted("%.4g", *v);
  return formatted("%.2f", *v);
}

std::vector<std::string> sweepNotes(const SweepResult& result) {
  for (const SweepSeries& series : result.series) {
    for (const PointResult& point : series.points) {
      if (figureText(point.figure, result.figure) == neverWord) return {std::string(neverNote)};
    }
  }
  return {};
}
