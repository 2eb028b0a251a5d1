#include "sweep/sweep_chart.h"

#include "figures/figure_text.h"

std::string sweepTitle(const SweepResult& result) {
  std::string title =
      figureTitle(result.figure) + " by " + std::string(fieldName(result.range.field));
  if (result.enemyHp && needsEnemyHp(result.figure)) {
    title += " (enemy hit points " + hitPointsText(*result.enemyHp) + ")";
  }
  return title;
}

LineChart sweepChart(const SweepResult& result) {
  LineChart chart;
  chart.title = sweepTitle(result);
  chart.xLabel = std::string(fieldName(result.range.field));
  chart.yLabel = figureTitle(result.figure);
  chart.yIsChance = isChance(result.figure);
  for (Single v : result.range.values) chart.xs.push_back(v);
  for (const SweepSeries& series : result.series) {
    ChartSeries line{series.name, {}};
    for (const PointResult& point : series.points) line.ys.push_back(point.figure);
    chart.series.push_back(std::move(line));
  }
  return chart;
}
