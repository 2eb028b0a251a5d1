/*
 * Gathers the words and the data of a sweep's chart. sweepChart takes its title and subtitle from
 * the functions above it, copies the series as lines over one shared x axis, and then adds the
 * crossings already stored in the result. fixedInputsText also works without a sweep, from
 * set-ups, varied fields and hit points.
 */
#include "sweep/sweep_chart.h"

#include <algorithm>

#include "figures/figure_text.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_crossings.h"

namespace {

// The value every set-up has for the field, if they all have it alike.
std::optional<Single> sharedValue(std::span<const NamedSetUp> setUps, SetUpField field) {
  std::optional<Single> value;
  for (const NamedSetUp& s : setUps) {
    // One set-up whose mode lacks the field is enough to make it unshared, even if the others
    // agree.
    if (!modeHasField(s.setUp.mode, field)) return std::nullopt;
    const Single v = s.setUp[field];
    if (value && !(*value == v)) return std::nullopt;
    value = v;
  }
  // Still nullopt when there are no set-ups at all.
  return value;
}

}  // namespace

std::string sweepTitle(const SweepResult& result) {
  std::string title =
      figureTitle(result.figure) + " by " + std::string(fieldName(result.range.field));
  if (result.range.relative) title += " offset from each set-up's own";
  // A given enemy takes precedence; hit points alone are named just where the figure depends on
  // them.
  if (result.enemy.given()) {
    title += enemyTitle(result.enemy);
  } else if (result.enemy.hitPoints && needsEnemyHp(result.figure)) {
    title += " (enemy hit points " + hitPointsText(*result.enemy.hitPoints) + ")";
  }
  return title;
}

std::string fixedInputsText(std::span<const NamedSetUp> setUps, std::span<const SetUpField> varied,
                            std::optional<double> hitPoints) {
  const auto isVaried = [&](SetUpField field) {
    return std::find(varied.begin(), varied.end(), field) != varied.end();
  };
  std::string enemy;
  // Armour class is told with the enemy, so the loop over the fields below skips it.
  if (!isVaried(SetUpField::ac)) {
    if (const auto ac = sharedValue(setUps, SetUpField::ac)) enemy = "ac=" + valueText(*ac);
  }
  if (hitPoints) {
    if (!enemy.empty()) enemy += ", ";
    enemy += hitPointsText(*hitPoints) + " hit points";
  }
  std::string fields;
  for (int f = 0; f < setUpFieldCount; ++f) {
    const auto field = static_cast<SetUpField>(f);
    if (isVaried(field) || field == SetUpField::ac) continue;
    if (const auto value = sharedValue(setUps, field)) {
      if (!fields.empty()) fields += ", ";
      fields += std::string(fieldName(field)) + "=" + valueText(*value);
    }
  }
  std::string text;
  if (!enemy.empty()) text = "enemy: " + enemy;
  if (!fields.empty() && !setUps.empty()) {
    if (!text.empty()) text += "; ";
    // Two set-ups sharing ac=30 and str=60, with 500 hit points, give "enemy: ac=30, 500 hit
    // points; every set-up: str=60".
    text += (setUps.size() == 1 ? setUps.front().name : "every set-up") + ": " + fields;
  }
  return text;
}

std::string sweepSubtitle(const SweepResult& result) {
  std::vector<NamedSetUp> setUps;
  for (const SweepSeries& series : result.series) setUps.push_back({series.name, series.setUp});
  const SetUpField varied[] = {result.range.field};
  // Hit points that do not affect the figure are left out of the subtitle.
  return fixedInputsText(setUps, varied,
                         needsEnemyHp(result.figure) ? result.enemy.hitPoints : std::nullopt);
}

LineChart sweepChart(const SweepResult& result) {
  LineChart chart;
  chart.title = sweepTitle(result);
  chart.subtitle = sweepSubtitle(result);
  chart.xLabel = std::string(fieldName(result.range.field));
  if (result.range.relative) chart.xLabel += " offset";
  chart.yLabel = figureTitle(result.figure);
  chart.yIsChance = isChance(result.figure);
  chart.yScale = result.yScale;
  chart.missingIsNever = missingMeansNever(result.figure);
  // These are offsets in a relative sweep, so set-ups with different own values still share one
  // axis.
  for (Single v : result.range.values) chart.xs.push_back(v);
  for (const SweepSeries& series : result.series) {
    ChartSeries line{series.name, {}};
    // A missing figure is kept as a gap, so that ys[i] stays the figure at xs[i].
    for (const PointResult& point : series.points) line.ys.push_back(point.figure);
    chart.series.push_back(std::move(line));
  }
  // `ahead` and `behind` are indices into the series, which must therefore stand in the same order
  // as in the result. `at` and `figure` are taken as they were set by placedOnChart.
  for (const Crossing& crossing : result.crossings) {
    chart.crossings.push_back({crossing.ahead, crossing.behind, crossing.at, crossing.figure,
                               crossingLabel(result, crossing)});
  }
  return chart;
}
