/*
 * Runs bestOf over a table of rows, each with optional figures, a direction and one expected mark
 * per figure, and compares whole vectors so that a result of the wrong length fails too.
 */
#include "figures/best_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr std::optional<double> missing = std::nullopt;

struct Case {
  const char* why;
  std::vector<std::optional<double>> figures;
  Better better;
  std::vector<bool> marked;
};

TEST(BestOf, OneRuleForEveryRow) {
  // Marks need a contrast within the row: {2.5, 2.5, 2.5} gets none, but in {7, missing, 7} the
  // missing figure loses, so both sevens are marked.
  const Case cases[] = {
      {"the highest", {3.92, 2.5, 1}, Better::higher, {true, false, false}},
      {"the lowest", {3.92, 2.5, 1}, Better::lower, {false, false, true}},
      {"every one that reaches the best", {4, 2, 4}, Better::higher, {true, false, true}},
      {"level figures: nobody stands out", {2.5, 2.5, 2.5}, Better::higher, {false, false, false}},
      {"one set-up is no contest", {3.92}, Better::higher, {false}},
      {"a missing figure is worse than any", {3.92, missing}, Better::higher, {true, false}},
      {"... when fewer is better too", {missing, 40.4}, Better::lower, {false, true}},
      {"two missing are level", {missing, missing}, Better::lower, {false, false}},
      {"level figures beside a missing one", {7, missing, 7}, Better::lower, {true, false, true}},
      {"a row that only informs", {1, 2}, Better::none, {false, false}},
      {"an infinite figure is above the rest", {HUGE_VAL, 40400}, Better::higher, {true, false}},
      {"no set-ups", {}, Better::higher, {}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since all rows share one expectation.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(bestOf(c.figures, c.better), c.marked);
  }
}

}  // namespace
