// The search for where two figures change order, on orders laid down by
// hand: each change found to the Single, level stretches, changes the grid
// alone would miss, and values whose figures cannot be worked out.
#include "sweep/crossing_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sweep/sweep_crossings.h"

namespace {

// The neighbouring Single below v: the last value before a change at v, and so the end of a level
// stretch that the change closes.
Single previous(Single v) { return std::nextafter(v, -std::numeric_limits<Single>::infinity()); }

// 1 means the first figure is better, -1 the second, 0 neither. A missing figure loses to a known
// one even where lower is better, and two missing ones are level. With Better::none, 2 against 1
// is level too.
TEST(CrossingSearch, OrderAsTheBestOfARowRanks) {
  struct Case {
    std::optional<double> first, second;
    Better better;
    int order;
  };
  const Case cases[] = {
      {2, 1, Better::higher, 1}, {2, 1, Better::lower, -1},   {1, 1, Better::higher, 0},
      {1, {}, Better::lower, 1}, {{}, 1, Better::higher, -1}, {{}, {}, Better::higher, 0},
      {2, 1, Better::none, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(orderOf(c.first, c.second, c.better), c.order);
}

// Runs the search on a single line. `orders` needs one entry per grid value, and each is taken
// from orderAt without a check, so orderAt has to know the order at every grid value.
std::vector<OrderChange> search(std::vector<Single> grid, const OrderAt& orderAt) {
  OrderLine line;
  for (Single v : grid) line.orders.push_back(*orderAt(v));
  line.orderAt = orderAt;
  return orderChanges(grid, std::vector<OrderLine>{line}, 2).front();
}

// The first entry of each list is no change but the order at the first grid value. Each later
// entry holds the first Single with the new order: where 5.25 itself is still level, the change
// comes at the next Single above it.
TEST(CrossingSearch, EachChangeToTheSingle) {
  struct Case {
    const char* why;
    std::vector<Single> grid;
    OrderAt orderAt;
    std::vector<OrderChange> changes;
  };
  // In the case of two crossings between one pair, the order is -1 at 0 and 1 at 4, and it dips
  // back to -1 between 2 and 3. Just the change at 1 is expected, so a dip between grid values may
  // go unreported. In the last case the Single before 0 is the smallest negative one, still level,
  // so the search has to get that close to zero.
  const Case cases[] = {
      {"one crossing, between grid values",
       {0, 5, 10},
       [](Single v) { return v < 3.7f ? -1 : 1; },
       {{0, -1}, {3.7f, 1}}},
      {"a crossing at a grid value",
       {0, 5, 10},
       [](Single v) { return v < 5 ? 1 : -1; },
       {{0, 1}, {5, -1}}},
      {"level over a stretch, then ahead",
       {0, 1, 2, 3, 4, 5, 6, 7},
       [](Single v) { return v < 2.5f     ? -1
                             : v <= 5.25f ? 0
                                          : 1; },
       {{0, -1}, {2.5f, 0}, {std::nextafter(5.25f, 6.0f), 1}}},
      {"two crossings between one pair of grid values whose orders differ",
       {0, 4, 10},
       [](Single v) { return v < 1 || (v > 2 && v < 3) ? -1 : 1; },
       {{0, -1}, {1, 1}}},
      {"a stretch whose middle shows both: it is searched on both sides",
       {0, 5, 10},
       [](Single v) { return (v < 2 || v > 8) ? -1 : 1; },
       {{0, -1}, {2, 1}, {std::nextafter(8.0f, 9.0f), -1}}},
      {"negative values and zero",
       {-3, -1, 0, 1, 3},
       [](Single v) { return v < -0.5f ? -1
                             : v < 0   ? 0
                                       : 1; },
       {{-3, -1}, {-0.5f, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<OrderChange> found = search(c.grid, c.orderAt);
    ASSERT_EQ(found.size(), c.changes.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].at, c.changes[i].at) << i;
      EXPECT_EQ(found[i].order, c.changes[i].order) << i;
      // The value before a change still has the order before it.
      if (i > 0) {
        // Asks orderAt itself, which also holds the table's values to the lambda beside them. The
        // first entry has nothing before it to compare.
        const auto before = c.orderAt(previous(found[i].at));
        EXPECT_EQ(before, found[i - 1].order) << i;
      }
    }
  }
}

// Where figures between two grid values cannot be worked out, the change
// keeps the grid's precision: somewhere after the one, by the other.
TEST(CrossingSearch, NotKnownInBetween) {
  // The line is built by hand because search() would read the empty result of orderAt. The orders
  // -1 at 0 and 1 at 5 are all that is known.
  OrderLine line{{-1, 1}, [](Single) { return std::nullopt; }};
  const std::vector<Single> grid{0, 5};
  const std::vector<OrderChange> found = orderChanges(grid, std::vector<OrderLine>{line}).front();
  ASSERT_EQ(found.size(), 2u);
  // The change is put at 5, the first value known to have the new order, and `after` names 0, the
  // last known to have the old one. The crossing's text gives these two as its bounds.
  EXPECT_EQ(found[1].at, 5);
  EXPECT_EQ(found[1].order, 1);
  EXPECT_FALSE(found[1].exact);
  EXPECT_EQ(found[1].after, 0);
  const PairCrossings crossings = crossingsOf(found, 0, 1, grid);
  ASSERT_EQ(crossings.crossings.size(), 1u);
  EXPECT_EQ(crossingText(crossings.crossings[0], "a", "b", "ac"),
            "a overtakes b between ac=0 and ac=5");
}

// A crossing needs the lead to pass from one to the other. A level stretch on the way belongs to
// it: levelFrom is where the stretch starts and `from` where the new leader is ahead, and the two
// are equal if there is no stretch. A stretch with the same leader on both sides, or at an end of
// the grid, is listed as a level instead, up to the Single before the next change or the last grid
// value.
TEST(CrossingSearch, CrossingsAndLevelStretchesOfTheOrder) {
  const std::vector<Single> grid{0, 10, 20, 30};
  struct Case {
    const char* why;
    std::vector<OrderChange> changes;
    std::vector<std::pair<Single, Single>> crossings;  // level from, from
    std::vector<std::pair<Single, Single>> levels;
  };
  // "There and back" has both kinds of crossing: 1 turns to -1 at 5, giving {5, 5}, then the order
  // is level from 15 and 1 from 16, giving {15, 16}. No level is left over.
  const Case cases[] = {
      {"straight across", {{0, -1}, {7, 1}}, {{7, 7}}, {}},
      {"through a level stretch", {{0, -1}, {7, 0}, {9, 1}}, {{7, 9}}, {}},
      {"a touch: level, then the same one ahead",
       {{0, -1}, {7, 0}, {9, -1}},
       {},
       {{7, previous(9)}}},
      {"level from the start", {{0, 0}, {4, 1}}, {}, {{0, previous(4)}}},
      {"level to the end", {{0, 1}, {25, 0}}, {}, {{25, 30}}},
      {"level throughout", {{0, 0}}, {}, {{0, 30}}},
      {"there and back", {{0, 1}, {5, -1}, {15, 0}, {16, 1}}, {{5, 5}, {15, 16}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const PairCrossings found = crossingsOf(c.changes, 0, 1, grid);
    ASSERT_EQ(found.crossings.size(), c.crossings.size());
    for (std::size_t i = 0; i < found.crossings.size(); ++i) {
      EXPECT_EQ(found.crossings[i].levelFrom, c.crossings[i].first);
      EXPECT_EQ(found.crossings[i].from, c.crossings[i].second);
    }
    ASSERT_EQ(found.levels.size(), c.levels.size());
    for (std::size_t i = 0; i < found.levels.size(); ++i) {
      EXPECT_EQ(found.levels[i].from, c.levels[i].first);
      EXPECT_EQ(found.levels[i].to, c.levels[i].second);
    }
  }
  // Who is ahead, and where on the grid the crossing comes.
  const std::vector<OrderChange> changes{{0, 1}, {12, -1}};
  // The indices 3 and 5 show that the crossing carries the caller's numbers. The order falls from
  // 1 to -1, so the second, 5, takes the lead.
  const PairCrossings there = crossingsOf(changes, 3, 5, grid);
  ASSERT_EQ(there.crossings.size(), 1u);
  EXPECT_EQ(there.crossings[0].ahead, 5u);
  EXPECT_EQ(there.crossings[0].behind, 3u);
  EXPECT_EQ(there.crossings[0].value, 2u) << "the first grid value at or after 12";
  EXPECT_EQ(crossingText(there.crossings[0], "bow", "sword", "ac"),
            "bow overtakes sword from ac=12");
  // A levelFrom below `from` is enough to turn the text from one value into a range.
  Crossing level = there.crossings[0];
  level.levelFrom = 11.5f;
  EXPECT_EQ(crossingText(level, "bow", "sword", "ac"),
            "bow overtakes sword between ac=11.5 and ac=12");
}

}  // namespace
