#include "allocate/allocate_evaluation.h"

#include <gtest/gtest.h>

#include "allocate/split_figures.h"
#include "allocate/support/allocate_requests.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"

namespace {

class AllocateEvaluation : public ::testing::Test {
 protected:
  void SetUp() override { establishFloatSettings(); }
};

// Each level is the best split of its budget searched alone, and the
// bounded search gives the same table.
TEST_F(AllocateEvaluation, LevelsAreTheBestOfEachBudgetAlone) {
  const AllocateRequest cases[] = {
      requestOf("weapon:str=20,min=5,max=10,ac=12,blow=5", {SetUpField::str, SetUpField::pierce},
                24),
      requestOf("bow:str=30,agi=20,min=4,max=9,ac=8",
                {SetUpField::agi, SetUpField::max, SetUpField::pierce}, 12,
                {FigureKind::hitsFor, 0, 90}, 60.0),
  };
  for (AllocateRequest request : cases) {
    request.method = SearchMethod::everySplit;
    const AllocateResult every = runAllocate(request);
    request.method = SearchMethod::bounded;
    const AllocateResult bounded = runAllocate(request);
    ASSERT_TRUE(every.failure.empty()) << every.failure;
    ASSERT_EQ(every.levels.size(), static_cast<std::size_t>(request.points + 1));
    const Ranking ranking = rankingOf(request);
    SplitTable table([&](const Split& s) { return splitScore(request, s); });
    for (std::int64_t b = 0; b <= request.points; ++b) {
      EXPECT_EQ(bounded.levels[b].split, every.levels[b].split) << b;
      const SearchPlan alone{
          b, request.fields.size(), std::vector<int>(request.fields.size(), 1), false, {}};
      const ScoredSplit best = bestSplits(alone, ranking, 1, table).front();
      EXPECT_TRUE(ranking.equal(every.levels[b].score, best.score)) << b;
    }
    EXPECT_EQ(bounded.respend, every.respend);
    EXPECT_EQ(bounded.best.front().split, every.best.front().split);
    EXPECT_EQ(every.best.front().split, every.levels.back().split);
  }
}

// A first point of armour piercing does nothing (every roll of floor(roll x
// 1) + 1 is 1), so one point goes to strength and two to piercing: a player
// who bought the strength has to re-spend it.
TEST_F(AllocateEvaluation, NamesWhereOneOrderOfBuyingFails) {
  const AllocateResult result = runAllocate(
      requestOf("weapon:str=20,min=5,max=10,ac=12", {SetUpField::str, SetUpField::pierce}, 6));
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_EQ(result.levels[1].split, (Split{1, 0}));
  EXPECT_EQ(result.levels[2].split, (Split{0, 2}));
  ASSERT_TRUE(result.respend);
  EXPECT_EQ(*result.respend, 2);
  EXPECT_EQ(buyingOrder(result), std::vector<SetUpField>{SetUpField::str});

  const AllocateResult reached =
      runAllocate(requestOf("weapon:str=20,min=5,max=10", {SetUpField::str, SetUpField::max}, 5));
  EXPECT_FALSE(reached.respend);
  EXPECT_EQ(buyingOrder(reached).size(), 5u);
}

}  // namespace
