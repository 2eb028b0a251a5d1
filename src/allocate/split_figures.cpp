#include "allocate/split_figures.h"

#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "estimator/kill_chances.h"

Ranking rankingOf(const AllocateRequest& request) {
  Ranking r;
  r.goalBetter = betterOf(request.goal);
  r.goalIsExpected = request.goal.kind == FigureKind::expected;
  r.wholeGoal = request.goal.kind == FigureKind::hitsFor;
  r.chanceGoal = isChance(request.goal);
  r.front3 = request.enemyHp.has_value();
  return r;
}

std::optional<double> goalOf(const AllocateRequest& request, const HitFigures& figures,
                             const SetUp& setUp) {
  std::optional<double> goal = figureOf(figures, request.goal);
  // Beyond the kill table the chance is worked out to K hits on its own.
  if (!goal && request.goal.kind == FigureKind::killWithin && request.enemyHp) {
    if (const std::optional<ExactHit> hit = analyseHit(hitInputsOf(setUp))) {
      goal = static_cast<double>(killWithin(*hit, *request.enemyHp, request.goal.n));
    }
  }
  return goal;
}

SplitScore splitScore(const AllocateRequest& request, const Split& split) {
  const SetUp setUp = withPoints(request.setUp.setUp, request.fields, split);
  std::string why;
  std::optional<HitFigures> figures;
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
  if (figures.kill) {
    if (const std::optional<int> hits = hitsReaching(*figures.kill, 90)) score.hits90 = *hits;
  }
  return score;
}
