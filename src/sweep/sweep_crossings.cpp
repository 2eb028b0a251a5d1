#include "sweep/sweep_crossings.h"

#include <algorithm>

namespace {

std::optional<double> figureAt(const SweepSeries& series, std::size_t v) {
  return series.points[v].figure;
}

// Where the straight lines of a and b between values `from` and `to` meet.
void meet(const SweepResult& result, std::size_t a, std::size_t b, std::size_t from, std::size_t to,
          Crossing& crossing) {
  const double x0 = result.range.values[from];
  const double x1 = result.range.values[to];
  const double a0 = *figureAt(result.series[a], from);
  const double a1 = *figureAt(result.series[a], to);
  const double d0 = a0 - *figureAt(result.series[b], from);
  const double d1 = a1 - *figureAt(result.series[b], to);
  const double t = d0 == d1 ? 0 : std::clamp(d0 / (d0 - d1), 0.0, 1.0);
  crossing.at = x0 + t * (x1 - x0);
  crossing.figure = a0 + t * (a1 - a0);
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
      std::size_t last = 0;  // the last value where both have figures
      bool any = false;
      for (std::size_t v = 0; v < result.range.values.size(); ++v) {
        const std::optional<double> fa = figureAt(result.series[a], v);
        const std::optional<double> fb = figureAt(result.series[b], v);
        if (!fa || !fb) continue;
        if (*fa != *fb) {
          const int now = ((*fa > *fb) == higher) ? 1 : -1;
          if (order != 0 && now != order) {
            Crossing crossing = now == 1 ? Crossing{a, b, v} : Crossing{b, a, v};
            meet(result, a, b, any ? last : v, v, crossing);
            crossings.push_back(crossing);
          }
          order = now;
        }
        last = v;
        any = true;
      }
    }
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& x, const Crossing& y) { return x.value < y.value; });
  return crossings;
}

bool crossingDrawn(const Crossing& crossing, const ValueAxis& drawn) {
  if (!drawn.holds(crossing.figure)) return false;
  const double at = drawn.position(crossing.figure);
  return at >= -1e-9 && at <= 1 + 1e-9;
}

std::vector<Crossing> namedCrossings(const SweepResult& result, const std::vector<Crossing>& all,
                                     const ValueAxis& drawn, std::size_t most) {
  const bool higher = betterOf(result.figure) == Better::higher;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (crossingDrawn(all[i], drawn)) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return higher ? all[x].figure > all[y].figure : all[x].figure < all[y].figure;
  });
  if (order.size() > most) order.resize(most);
  std::sort(order.begin(), order.end());
  std::vector<Crossing> named;
  for (std::size_t i : order) named.push_back(all[i]);
  return named;
}

std::string crossingNote(const SweepResult& result, const Crossing& crossing) {
  return result.series[crossing.ahead].name + " overtakes " + result.series[crossing.behind].name +
         " at " + crossingLabel(result, crossing);
}

std::string crossingLabel(const SweepResult& result, const Crossing& crossing) {
  return rangePointText(result.range, crossing.value);
}
