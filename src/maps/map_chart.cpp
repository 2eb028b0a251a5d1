/*
 * Turns an evaluated map into the chart that gets drawn, together with its title. The number of
 * series decides the form: one gives a map of its figures, any other number a map of which set-up
 * is best. The title follows the same split.
 */
#include "maps/map_chart.h"

#include "figures/figure_text.h"
#include "sweep/sweep_chart.h"

// mapChart copies the best indices unchanged, so the evaluation and the chart must use the same
// value for a cell with no winner.
static_assert(noSetUpAhead == noneAhead, "one mark for a cell where no set-up is ahead");

std::string mapTitle(const MapResult& result) {
  const std::string fields =
      std::string(fieldName(result.x.field)) + " and " + std::string(fieldName(result.y.field));
  std::string title =
      result.series.size() == 1
          ? figureTitle(result.figure) + " of " + result.series.front().name + " by " + fields
          : "best set-up for " + figureTitle(result.figure) + " by " + fields;
  // An enemy that was given is described by enemyTitle; bare hit points are named only when the
  // figure depends on them.
  if (result.enemy.given()) {
    title += enemyTitle(result.enemy);
  } else if (result.enemy.hitPoints && needsEnemyHp(result.figure)) {
    title += " (enemy hit points " + hitPointsText(*result.enemy.hitPoints) + ")";
  }
  return title;
}

MapChart mapChart(const MapResult& result) {
  MapChart map;
  map.title = mapTitle(result);
  std::vector<NamedSetUp> setUps;
  for (const MapSeries& series : result.series) setUps.push_back({series.name, series.setUp});
  const SetUpField varied[] = {result.x.field, result.y.field};
  // The two map fields are passed as varied since they change from cell to cell; hit points go
  // along only if the figure uses them.
  map.subtitle = fixedInputsText(
      setUps, varied, needsEnemyHp(result.figure) ? result.enemy.hitPoints : std::nullopt);
  map.xLabel = std::string(fieldName(result.x.field));
  map.yLabel = std::string(fieldName(result.y.field));
  for (Single v : result.x.values) map.xs.push_back(v);
  for (Single v : result.y.values) map.ys.push_back(v);
  map.valueLabel = figureTitle(result.figure);
  map.valueIsChance = isChance(result.figure);
  map.scale = result.scale;
  map.missingIsNever = missingMeansNever(result.figure);
  if (result.series.size() == 1) {
    map.kind = MapKind::values;
    map.values = result.series.front().figures;
  } else {
    map.kind = MapKind::best;
    // The names keep the order of the series, because each entry of best is an index into that
    // order.
    for (const MapSeries& series : result.series) map.names.push_back(series.name);
    map.best = result.best;
  }
  return map;
}
