/*
 * Turns the orders of figure pairs at grid values into the points where those orders change.
 * orderChanges lists the stretches whose two ends differ, hands them to the work pool and joins
 * the results line by line; changesBetween searches one stretch through the recursive refine. The
 * halving runs on whole-number keys of the Singles, so it ends after a bounded number of steps
 * whatever the size of the values.
 */
#include "sweep/crossing_search.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "figures/work_pool.h"

namespace {

// Singles in order as whole numbers, -0 and +0 as one: neighbours differ by 1.
std::int64_t keyOf(Single v) {
  if (v == 0) return 0;
  const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(v) & 0x7FFFFFFF);
  // The bits below the sign grow with a float's magnitude, so negating them for negative values
  // gives one rising scale across zero.
  return v < 0 ? -bits : bits;
}

Single singleOf(std::int64_t key) {
  const auto bits = static_cast<std::uint32_t>(key < 0 ? -key : key);
  const Single magnitude = std::bit_cast<Single>(bits);
  return key < 0 ? -magnitude : magnitude;
}

void refine(Single lo, int loOrder, Single hi, int hiOrder, const OrderAt& orderAt,
            std::vector<OrderChange>& out) {
  const std::int64_t a = keyOf(lo);
  const std::int64_t b = keyOf(hi);
  // Nothing lies between neighbouring keys, so hi is the first Single of the new order.
  if (b - a <= 1) {
    out.push_back({hi, hiOrder});
    return;
  }
  // The keys are at least 2 apart here, so mid lies strictly between them (10 and 13 give 11) and
  // both halves are shorter.
  const Single mid = singleOf(a + (b - a) / 2);
  const std::optional<int> midOrder = orderAt(mid);
  if (!midOrder) {
    // Not known in between: somewhere after lo, by hi.
    out.push_back({hi, hiOrder, false, lo});
    return;
  }
  // A third order at mid, such as 0 between 1 and -1, sends the search into both halves; the lower
  // half goes first to keep `out` rising.
  if (*midOrder != loOrder) refine(lo, loOrder, mid, *midOrder, orderAt, out);
  if (*midOrder != hiOrder) refine(mid, *midOrder, hi, hiOrder, orderAt, out);
}

}  // namespace

int orderOf(const std::optional<double>& first, const std::optional<double>& second,
            Better better) {
  if (!first && !second) return 0;
  if (!second) return 1;
  if (!first) return -1;
  if (*first == *second || better == Better::none) return 0;
  // With lower better, 3 against 5 compares false with false, which is equal, so the first is
  // ahead (1).
  return (*first > *second) == (better == Better::higher) ? 1 : -1;
}

Single nextSingle(Single v) { return std::nextafter(v, std::numeric_limits<Single>::infinity()); }

std::vector<OrderChange> changesBetween(Single lo, int loOrder, Single hi, int hiOrder,
                                        const OrderAt& orderAt) {
  std::vector<OrderChange> out;
  if (loOrder != hiOrder) refine(lo, loOrder, hi, hiOrder, orderAt, out);
  return out;
}

std::vector<std::vector<OrderChange>> orderChanges(std::span<const Single> values,
                                                   std::span<const OrderLine> lines,
                                                   unsigned threads) {
  struct Stretch {
    std::size_t line;
    std::size_t after;  // between values[after] and values[after + 1]
  };
  std::vector<Stretch> stretches;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (lines[l].orders[i] != lines[l].orders[i - 1]) stretches.push_back({l, i - 1});
    }
  }
  // Sized before the parallel run, so each task writes just its own element and needs no lock.
  std::vector<std::vector<OrderChange>> found(stretches.size());
  parallelFor(
      stretches.size(),
      [&](std::size_t s) {
        const OrderLine& line = lines[stretches[s].line];
        const std::size_t i = stretches[s].after;
        found[s] = changesBetween(values[i], line.orders[i], values[i + 1], line.orders[i + 1],
                                  line.orderAt);
      },
      nullptr, threads);
  std::vector<std::vector<OrderChange>> out(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (!values.empty()) out[l].push_back({values[0], lines[l].orders[0]});
  }
  // The stretches are in the order of the lines, then of the values.
  for (std::size_t s = 0; s < stretches.size(); ++s) {
    std::vector<OrderChange>& line = out[stretches[s].line];
    line.insert(line.end(), found[s].begin(), found[s].end());
  }
  return out;
}
