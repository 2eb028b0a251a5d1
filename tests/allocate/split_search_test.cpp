// The bounded search against trying every split: the same best splits, the
// same runners-up and the same trade-off, for every goal, for splits over
// two and three fields of real set-ups at every budget of a range.
#include "allocate/split_search.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "allocate/allocate_evaluation.h"
#include "allocate/split_figures.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"

namespace {

struct Case {
  const char* setUp;
  std::vector<SetUpField> fields;
  std::int64_t most;  // budgets 0 .. most
};

SetUp setUpOf(const char* text) {
  std::string error;
  const std::optional<InlineSetUp> parsed = parseInlineSetUp(text, error);
  EXPECT_TRUE(parsed) << error;
  return parsed->setUp;
}

// The figures of every point (splits and the boxes' corners) worked out once
// for all the goals of a case: the percentile and the kill figures with them.
class Figures {
 public:
  Figures(SetUp setUp, std::vector<SetUpField> fields, std::optional<double> enemyHp)
      : setUp_(setUp), fields_(std::move(fields)) {
    request_.enemyHp = enemyHp;
    request_.percentile = 25;
  }

  std::optional<HitFigures> at(const Split& split) {
    {
      const std::lock_guard lock(lock_);
      if (auto it = known_.find(split); it != known_.end()) return it->second;
    }
    std::string why;
    const std::optional<HitFigures> f =
        hitFigures(withPoints(setUp_, fields_, split), request_, why);
    const std::lock_guard lock(lock_);
    return known_.emplace(split, f).first->second;
  }

 private:
  SetUp setUp_;
  std::vector<SetUpField> fields_;
  FigureRequest request_;
  std::mutex lock_;
  std::map<Split, std::optional<HitFigures>> known_;
};

std::string splitsText(const std::vector<ScoredSplit>& splits) {
  std::string text;
  for (const ScoredSplit& s : splits) {
    for (std::int64_t p : s.split) text += std::to_string(p) + " ";
    text += "| ";
  }
  return text;
}

void expectSameSearches(const Case& c, const ChosenFigure& goal, std::optional<double> enemyHp,
                        Figures& figures) {
  AllocateRequest request;
  request.setUp.setUp = setUpOf(c.setUp);
  request.fields = c.fields;
  request.goal = goal;
  request.enemy.hitPoints = enemyHp;
  const Ranking ranking = rankingOf(request);
  SplitTable table([&](const Split& s) {
    const std::optional<HitFigures> f = figures.at(s);
    if (!f) {  // a corner beyond what is worked out
      SplitScore refused;
      refused.refused = "refused";
      return refused;
    }
    return scoreOf(request, *f, withPoints(request.setUp.setUp, c.fields, s));
  });
  std::vector<int> direction;
  for (SetUpField f : c.fields) direction.push_back(directionOf(f));
  ASSERT_TRUE(searchIsBounded(request.setUp.setUp));
  for (std::int64_t b = 0; b <= c.most; ++b) {
    const SearchPlan every{b, c.fields.size(), direction, false, {}};
    const SearchPlan bounded{b, c.fields.size(), direction, true, {}};
    const std::string where =
        std::string(c.setUp) + " " + figureName(goal) + " budget " + std::to_string(b);
    const auto best = bestSplits(every, ranking, 6, table);
    EXPECT_EQ(splitsText(bestSplits(bounded, ranking, 6, table)), splitsText(best)) << where;
    EXPECT_EQ(splitsText(frontSplits(bounded, ranking, table)),
              splitsText(frontSplits(every, ranking, table)))
        << where;
    // Trying every split is the brute force itself: its best is the best.
    for (const Split& s : splitsOf(b, c.fields.size())) {
      EXPECT_FALSE(ranking.ahead(table[s], best.front().score)) << where;
    }
  }
}

class SplitSearch : public ::testing::Test {
 protected:
  void SetUp() override { establishFloatSettings(); }
};

// Goals of one hit: cheap enough for budgets 0 to 30 over three fields.
TEST_F(SplitSearch, BoundedKeepsWhatEverySplitKeepsForTheGoalsOfOneHit) {
  const Case cases[] = {
      {"weapon:str=20,min=5,max=10,req-str=25,ac=12,blow=5",
       {SetUpField::str, SetUpField::pierce},
       30},
      {"bow:str=30,agi=20,min=4,max=9,ac=8,pierce=4", {SetUpField::str, SetUpField::agi}, 30},
      {"weapon:str=30,min=2,max=6,ac=9",
       {SetUpField::min, SetUpField::max, SetUpField::pierce},
       30},
      {"bow:str=10,agi=10,min=3,max=5,ac=10,pierce=1",
       {SetUpField::agi, SetUpField::blow, SetUpField::ac},
       30},
  };
  const ChosenFigure goals[] = {
      {FigureKind::expected, 0}, {FigureKind::percentile, 25}, {FigureKind::zeroChance, 0}};
  for (const Case& c : cases) {
    Figures figures(setUpOf(c.setUp), c.fields, std::nullopt);
    for (const ChosenFigure& goal : goals) expectSameSearches(c, goal, std::nullopt, figures);
  }
}

// The kill goals cost a kill table each: budgets 0 to 30 over two fields,
// 0 to 8 over three.
TEST_F(SplitSearch, BoundedKeepsWhatEverySplitKeepsForTheKillGoals) {
  const Case cases[] = {
      {"weapon:str=20,min=5,max=10,ac=12,blow=5", {SetUpField::str, SetUpField::pierce}, 30},
      {"bow:str=30,agi=20,min=4,max=9,ac=8,pierce=4", {SetUpField::agi, SetUpField::str}, 30},
      {"weapon:str=30,min=2,max=6,ac=9", {SetUpField::min, SetUpField::max, SetUpField::pierce}, 8},
  };
  const ChosenFigure goals[] = {{FigureKind::hitsFor, 0, 90},
                                {FigureKind::hitsFor, 0, 50},
                                {FigureKind::hitsFor, 0, 95},
                                {FigureKind::killWithin, 3},
                                {FigureKind::hitsToKill, 0}};
  for (const Case& c : cases) {
    Figures figures(setUpOf(c.setUp), c.fields, 40.0);
    for (const ChosenFigure& goal : goals) expectSameSearches(c, goal, 40.0, figures);
  }
}

TEST(SplitCount, CountsTheSplits) {
  for (std::int64_t b = 0; b <= 12; ++b) {
    for (std::size_t f = 1; f <= 4; ++f) {
      EXPECT_EQ(splitCount(b, f), splitsOf(b, f).size()) << b << " over " << f;
    }
  }
  EXPECT_EQ(splitCount(60, 3), 1891u);
  EXPECT_EQ(splitsOf(2, 2), (std::vector<Split>{{2, 0}, {1, 1}, {0, 2}}));
}

// The trade-off keeps no split that another is at least as good as in every
// objective and better in one: ties, a chance of 0 of none for both most of
// all, do not shield it.
TEST(Ranking, DominatesWhatItIsAtLeastAsGoodAsEverywhereAndBetterInOne) {
  struct Case {
    const char* what;
    SplitScore a, b;
    bool front3;
    bool dominates;
  };
  const auto score = [](double expected, double zero, std::optional<double> hits90 = {}) {
    SplitScore s;
    s.expected = expected;
    s.zeroChance = zero;
    s.hits90 = hits90;
    return s;
  };
  const Case cases[] = {
      {"more damage, no chance of 0 either", score(20, 0), score(19, 0), false, true},
      {"the same damage, a smaller chance of 0", score(20, 0.1), score(20, 0.2), false, true},
      {"more damage for a larger chance of 0", score(20, 0.2), score(19, 0.1), false, false},
      {"the same in all", score(20, 0.1), score(20, 0.1), false, false},
      {"fewer hits for 90%", score(20, 0, 5), score(20, 0, 6), true, true},
      {"more damage, more hits for 90%", score(21, 0, 7), score(20, 0, 6), true, false},
      {"90% not reached against reached", score(21, 0), score(20, 0, 6), true, false},
      {"90% reached against not", score(20, 0, 6), score(20, 0), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ranking ranking;
    ranking.front3 = c.front3;
    EXPECT_EQ(ranking.dominates(c.a, c.b), c.dominates);
  }
}

// Equal scores are those neither of which is ahead; the runners-up's window
// is 1% of the best goal (a percentage point of a chance), and a split
// that reaches no goal lies in it only beside a best that reaches none.
TEST(Ranking, EqualScoresAndTheWindowOfTheBest) {
  const auto score = [](std::optional<double> goal, double expected = 20) {
    SplitScore s;
    s.goal = goal;
    s.expected = expected;
    return s;
  };
  Ranking hits;
  hits.goalBetter = Better::lower;
  hits.goalIsExpected = false;
  EXPECT_TRUE(hits.equal(score(7), score(7)));
  EXPECT_FALSE(hits.equal(score(6), score(7)));
  EXPECT_FALSE(hits.equal(score(7, 21), score(7, 20))) << "more damage breaks the tie";
  EXPECT_FALSE(hits.equal(score(7), score(std::nullopt)));

  struct Case {
    const char* what;
    std::optional<double> goal, best;
    bool chance;
    bool within;
  };
  const Case cases[] = {
      {"within 1%", 100.9, 100, false, true},
      {"past 1%", 101.5, 100, false, false},
      {"a goal not reached", std::nullopt, 100, false, false},
      {"neither reached", std::nullopt, std::nullopt, false, true},
      {"a chance within a point", 0.495, 0.5, true, true},
      {"a chance past a point", 0.48, 0.5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ranking ranking = hits;
    ranking.chanceGoal = c.chance;
    if (c.chance) ranking.goalBetter = Better::higher;
    EXPECT_EQ(ranking.withinWindow(score(c.goal), score(c.best)), c.within);
  }
}

}  // namespace
