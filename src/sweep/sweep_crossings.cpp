#include "sweep/sweep_crossings.h"

#include <algorithm>

#include "setups/set_up_text.h"

namespace {

std::optional<double> figureAt(const SweepSeries& series, std::size_t v) {
  return series.points[v].figure;
}

}  // namespace

std::vector<Crossing> findCrossings(const SweepResult& result) {
  std::vector<Crossing> crossings;
  const bool higher = betterOf(result.figure) == Better::higher;
  const std::size_t count = result.series.size();
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = a + 1; b < count; ++b) {
      // +1: a better, -1: b better, 0: no strict order seen yet.
      int order = 0;
      for (std::size_t v = 0; v < result.range.values.size(); ++v) {
        const std::optional<double> fa = figureAt(result.series[a], v);
        const std::optional<double> fb = figureAt(result.series[b], v);
        if (!fa || !fb || *fa == *fb) continue;
        const int now = ((*fa > *fb) == higher) ? 1 : -1;
        if (order != 0 && now != order) {
          crossings.push_back(now == 1 ? Crossing{a, b, v} : Crossing{b, a, v});
        }
        order = now;
      }
    }
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& x, const Crossing& y) { return x.value < y.value; });
  return crossings;
}

std::string crossingNote(const SweepResult& result, const Crossing& crossing) {
  return result.series[crossing.ahead].name + " overtakes " + result.series[crossing.behind].name +
         " at " + std::string(fieldName(result.range.field)) + "=" +
         valueText(result.range.values[crossing.value]);
}
