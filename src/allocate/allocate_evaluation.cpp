/*
 * Works out the best split of each budget from 0 up to the request's points, with one score table
 * shared by all the searches. Budgets to be tried split by split are scored first in a single
 * batch. The budgets are then walked upward, because each search is seeded from the level before
 * it. The trade-off of the full budget comes last, seeded with its best split. buyingOrder reads
 * the finished levels back as single purchases.
 */
#include "allocate/allocate_evaluation.h"

#include <algorithm>
#include <exception>

#include "allocate/split_figures.h"

namespace {

// Compared field by field: {3, 1} holds {2, 1}, but {3, 0} does not, though both have 3 points.
// Both splits need the same number of fields.
bool holds(const Split& larger, const Split& smaller) {
  for (std::size_t i = 0; i < larger.size(); ++i) {
    if (larger[i] < smaller[i]) return false;
  }
  return true;
}

bool boundedFor(const AllocateRequest& request, std::int64_t budget) {
  if (request.method == SearchMethod::everySplit) return false;
  // A set-up the bounded search cannot handle falls back to every split, even when the request
  // asks for SearchMethod::bounded.
  if (!searchIsBounded(request.setUp.setUp)) return false;
  return request.method == SearchMethod::bounded ||
         splitCount(budget, request.fields.size()) > everySplitLimit;
}

}  // namespace

std::vector<SetUpField> buyingOrder(const AllocateResult& result) {
  std::vector<SetUpField> order;
  const auto& levels = result.levels;
  for (std::size_t b = 1; b < levels.size(); ++b) {
    // Level respend takes points back, so its gains over the level before are no longer one
    // purchase.
    if (result.respend && static_cast<std::int64_t>(b) >= *result.respend) break;
    for (std::size_t i = 0; i < levels[b].split.size(); ++i) {
      if (levels[b].split[i] > levels[b - 1].split[i]) order.push_back(result.request.fields[i]);
    }
  }
  return order;
}

AllocateResult runAllocate(const AllocateRequest& request, std::atomic<std::size_t>* done,
                           unsigned threads) {
  AllocateResult result;
  result.request = request;
  const Ranking ranking = rankingOf(request);
  const std::size_t fields = request.fields.size();
  std::vector<int> direction;
  for (SetUpField f : request.fields) direction.push_back(directionOf(f));
  SplitTable table([&](const Split& s) { return splitScore(request, s); }, done, threads);
  try {
    // The budgets tried split by split are scored together: one batch keeps
    // every thread busy where each budget alone has a few splits.
    std::vector<Split> everySplit;
    for (std::int64_t b = 0; b <= request.points; ++b) {
      if (boundedFor(request, b)) continue;
      const std::vector<Split> splits = splitsOf(b, fields);
      everySplit.insert(everySplit.end(), splits.begin(), splits.end());
    }
    table.score(everySplit);

    for (std::int64_t b = 0; b <= request.points; ++b) {
      SearchPlan plan{b, fields, direction, boundedFor(request, b), {}};
      result.bounded = result.bounded || plan.bounded;
      if (b > 0) {
        for (std::size_t i = 0; i < fields; ++i) {
          // One seed per field: from a previous best of {2, 1} come {3, 1} and {2, 2}.
          Split seed = result.levels.back().split;
          ++seed[i];
          plan.seeds.push_back(seed);
        }
      }
      std::vector<ScoredSplit> best = bestSplits(plan, ranking, request.runnersUp + 1, table);
      // Of equal best splits, the one a player gets to by buying a point.
      ScoredSplit level = best.front();
      if (b > 0) {
        // When no equally good split holds the previous level, best.front() stays, and the first
        // such budget becomes respend.
        for (const ScoredSplit& s : best) {
          if (ranking.equal(s.score, level.score) && holds(s.split, result.levels.back().split)) {
            level = s;
            break;
          }
        }
        if (!result.respend && !holds(level.split, result.levels.back().split)) result.respend = b;
      }
      result.levels.push_back(level);
      if (b == request.points) result.best = std::move(best);
    }
    SearchPlan plan{request.points, fields, direction, boundedFor(request, request.points), {}};
    plan.seeds.push_back(result.best.front().split);
    result.front = frontSplits(plan, ranking, table);
  } catch (const std::exception& problem) {
    // The levels and best filled so far are kept, and best may still be empty, so failure has to
    // be looked at before best.front() is used.
    result.failure = problem.what();
  }
  result.scored = table.size();
  return result;
}
