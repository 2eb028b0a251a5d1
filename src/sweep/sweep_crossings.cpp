#include "sweep/sweep_crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "setups/set_up_text.h"

namespace {

Single previousSingle(Single v) {
  return std::nextafter(v, -std::numeric_limits<Single>::infinity());
}

}  // namespace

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
      crossing.levelFrom = level ? levelFrom : c.at;
      crossing.value = static_cast<std::size_t>(
          std::lower_bound(values.begin(), values.end(), c.at) - values.begin());
      out.crossings.push_back(crossing);
    } else if (level) {
      out.levels.push_back({levelFrom, previousSingle(c.at)});
    }
    level = false;
    before = c.order;
  }
  if (level && !values.empty()) out.levels.push_back({levelFrom, values.back()});
  return out;
}

std::string crossingText(const Crossing& crossing, const std::string& ahead,
                         const std::string& behind, std::string_view field) {
  const std::string at = std::string(field) + "=";
  std::string text = ahead + " overtakes " + behind;
  if (crossing.throughLevel()) {
    return text + " between " + at + valueText(crossing.levelFrom) + " and " + at +
           valueText(crossing.from);
  }
  return text + " from " + at + valueText(crossing.from);
}
