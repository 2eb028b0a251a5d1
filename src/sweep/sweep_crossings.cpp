/*
 * Turns changes of order between pairs of set-ups into crossings, places them on the chart and
 * words them. findCrossings compares every pair on the grid and passes the changes to
 * crossingsOfPairs, which runs crossingsOf and then placedOnChart for each pair and sorts the
 * outcome. A crossing so carries two positions: `from` and `levelFrom` for the text, and `at` and
 * `figure` for the drawing. namedCrossings then picks which of the drawn ones get a name.
 */
#include "sweep/sweep_crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "setups/set_up_text.h"
#include "sweep/sweep_evaluation.h"
#include "sweep/sweep_range.h"

namespace {

Single previousSingle(Single v) {
  return std::nextafter(v, -std::numeric_limits<Single>::infinity());
}

}  // namespace

// Walks the changes in rising order, remembering the last strict order and any level stretch
// since. Orders 1, 0, -1 give one crossing whose levelFrom is the start of the 0; orders 1, 0, 1
// give a level stretch and no crossing.
PairCrossings crossingsOf(std::span<const OrderChange> changes, std::size_t first,
                          std::size_t second, std::span<const Single> values) {
  PairCrossings out;
  int before = 0;  // the last strict order, 0 before the first
  bool level = false;
  Single levelFrom = 0;  // where the level stretch began, while `level`
  for (const OrderChange& c : changes) {
    if (c.order == 0) {
      if (!level) levelFrom = c.at;
      level = true;
      continue;
    }
    if (before != 0 && before != c.order) {
      Crossing crossing;
      crossing.ahead = c.order > 0 ? first : second;
      crossing.behind = c.order > 0 ? second : first;
      crossing.from = c.at;
      // Without a level stretch, an exact change has no width, while an inexact one starts at the
      // grid value before it.
      crossing.levelFrom = level ? levelFrom : c.exact ? c.at : c.after;
      crossing.exact = c.exact;
      // Index of the first grid value not below the change: 15.5 on the grid 10, 20, 30 gives 1.
      crossing.value = static_cast<std::size_t>(
          std::lower_bound(values.begin(), values.end(), c.at) - values.begin());
      out.crossings.push_back(crossing);
    } else if (level) {
      // Level at the start of the range, or between two stretches with the same set-up ahead; it
      // ends one Single before the strict order begins.
      out.levels.push_back({levelFrom, previousSingle(c.at)});
    }
    level = false;
    before = c.order;
  }
  // A level stretch still open at the end runs to the last grid value.
  if (level && !values.empty()) out.levels.push_back({levelFrom, values.back()});
  return out;
}

std::string crossingText(const Crossing& crossing, const std::string& ahead,
                         const std::string& behind, std::string_view field, bool relative) {
  const auto at = [&](Single v) {
    // offsetText brings its own sign, so a relative place reads "ac+10" and an absolute one
    // "ac=10".
    return std::string(field) + (relative ? offsetText(v) : "=" + valueText(v));
  };
  std::string text = ahead + " overtakes " + behind;
  if (crossing.throughLevel() || !crossing.exact) {
    return text + " between " + at(crossing.levelFrom) + " and " + at(crossing.from);
  }
  return text + " from " + at(crossing.from);
}

// Finds where the straight lines drawn between two grid points meet, which can differ from the
// exact `from`. Needs at least one grid value.
Crossing placedOnChart(const SweepResult& result, Crossing crossing) {
  const std::vector<Single>& values = result.range.values;
  const std::size_t to = std::min(crossing.value, values.size() - 1);
  const std::size_t from = to == 0 ? 0 : to - 1;
  const std::optional<double> a0 = result.series[crossing.ahead].points[from].figure;
  const std::optional<double> a1 = result.series[crossing.ahead].points[to].figure;
  const std::optional<double> b0 = result.series[crossing.behind].points[from].figure;
  const std::optional<double> b1 = result.series[crossing.behind].points[to].figure;
  const double x0 = values[from];
  const double x1 = values[to];
  crossing.at = crossing.from;
  // Fallback when one of the four figures is missing: the place of the change itself, at whichever
  // figure is known there, the one ahead first.
  crossing.figure = a1.value_or(b1.value_or(0));
  if (a0 && a1 && b0 && b1) {
    const double d0 = *a0 - *b0;
    const double d1 = *a1 - *b1;
    // The gap falls to zero at this share of the way. Gaps of -2 and 3 give t = 0.4, so x from 10
    // to 20 meets at 14. The clamp keeps the mark within the stretch when both gaps have the same
    // sign.
    const double t = d0 == d1 ? 0 : std::clamp(d0 / (d0 - d1), 0.0, 1.0);
    crossing.at = x0 + t * (x1 - x0);
    crossing.figure = *a0 + t * (*a1 - *a0);
  }
  return crossing;
}

std::vector<Crossing> findCrossings(const SweepResult& result) {
  const Better better = betterOf(result.figure);
  std::vector<OrderLine> lines;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t a = 0; a < result.series.size(); ++a) {
    for (std::size_t b = a + 1; b < result.series.size(); ++b) {
      OrderLine line;
      for (std::size_t v = 0; v < result.range.values.size(); ++v) {
        line.orders.push_back(
            orderOf(result.series[a].points[v].figure, result.series[b].points[v].figure, better));
      }
      // No figures are worked out between grid values here, so a change is placed no more finely
      // than the grid.
      line.orderAt = [](Single) { return std::nullopt; };
      lines.push_back(std::move(line));
      pairs.emplace_back(a, b);
    }
  }
  return crossingsOfPairs(result, orderChanges(result.range.values, lines, 1), pairs);
}

std::vector<Crossing> crossingsOfPairs(
    const SweepResult& result, const std::vector<std::vector<OrderChange>>& changes,
    const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
  std::vector<Crossing> crossings;
  for (std::size_t l = 0; l < pairs.size(); ++l) {
    // The reference to a member keeps the returned temporary alive for the whole loop.
    for (const Crossing& c :
         crossingsOf(changes[l], pairs[l].first, pairs[l].second, result.range.values).crossings) {
      crossings.push_back(placedOnChart(result, c));
    }
  }
  // Crossings that start at the same value keep the order of their pairs.
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& x, const Crossing& y) { return x.levelFrom < y.levelFrom; });
  return crossings;
}

bool crossingDrawn(const Crossing& crossing, const ValueAxis& drawn) {
  // Asked before position, so that a figure the axis does not hold is never placed on it.
  if (!drawn.holds(crossing.figure)) return false;
  const double at = drawn.position(crossing.figure);
  // The small margin keeps a crossing on the very edge from being dropped through rounding.
  return at >= -1e-9 && at <= 1 + 1e-9;
}

std::vector<Crossing> namedCrossings(const SweepResult& result, const std::vector<Crossing>& all,
                                     const ValueAxis& drawn, std::size_t most) {
  const bool higher = betterOf(result.figure) == Better::higher;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (crossingDrawn(all[i], drawn)) order.push_back(i);
  }
  // Sorts indices rather than crossings, best figure first, so that the cut to `most` keeps the
  // best ones.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return higher ? all[x].figure > all[y].figure : all[x].figure < all[y].figure;
  });
  if (order.size() > most) order.resize(most);
  // Back to the order of `all`: if indices 4, 0 and 2 survive the cut, they are returned as 0, 2,
  // 4.
  std::sort(order.begin(), order.end());
  std::vector<Crossing> named;
  for (std::size_t i : order) named.push_back(all[i]);
  return named;
}

std::string crossingNote(const SweepResult& result, const Crossing& crossing) {
  return crossingText(crossing, result.series[crossing.ahead].name,
                      result.series[crossing.behind].name, fieldName(result.range.field),
                      result.range.relative);
}

std::string crossingLabel(const SweepResult& result, const Crossing& crossing) {
  return rangeValueText(result.range, crossing.from);
}
