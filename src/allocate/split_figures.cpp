/*
 * Scores a single split for the search: splitScore adds the points to the set-up and works out its
 * figures, and scoreOf picks from them the values that splits are ranked and compared by.
 */
#include "allocate/split_figures.h"

#include "errors/run_time_error.h"

Ranking rankingOf(const AllocateRequest& request) {
  Ranking r;
  r.goalBetter = betterOf(request.goal);
  r.goalIsExpected = request.goal.kind == FigureKind::expected;
  r.wholeGoal = request.goal.kind == FigureKind::hitsFor;
  r.chanceGoal = isChance(request.goal);
  // Hits to kill count in the trade-off only where the enemy has hit points.
  r.front3 = request.enemy.hitPoints.has_value();
  return r;
}

std::optional<double> goalOf(const AllocateRequest& request, const HitFigures& figures,
                             const SetUp&) {
  return figureOf(figures, request.goal);
}

SplitScore splitScore(const AllocateRequest& request, const Split& split) {
  const SetUp setUp = withPoints(request.setUp.setUp, request.fields, split);
  std::string why;
  std::optional<HitFigures> figures;
  // An overflow comes back as a refusal, not an exception, because a box's corner may spend more
  // than the budget and overflow where the box's real splits do not.
  try {
    figures = hitFigures(setUp, splitFigureRequest(request), why);
  } catch (const ProgramEnd&) {
    why = "its hits overflow";
  }
  if (!figures) {
    SplitScore refused;
    refused.refused = splitText(request.fields, split) + ": " + why;
    return refused;
  }
  return scoreOf(request, *figures, setUp);
}

SplitScore scoreOf(const AllocateRequest& request, const HitFigures& figures, const SetUp& setUp) {
  SplitScore score;
  score.goal = goalOf(request, figures, setUp);
  score.expected = figures.expected;
  score.zeroChance = figures.zeroChance;
  if (figures.kill) score.hits90 = hitsReaching(*figures.kill, 90);
  return score;
}
