/*
 * Finds the best splits of a budget and the trade-off front, either by trying every split or by
 * branch and bound over boxes of splits. Search drives both: it has splits scored in batches by a
 * SplitTable, hands each real split to a Collector, and asks the Collector which boxes may be
 * dropped. A box is judged by its corner, which is at least as good as anything inside when each
 * field moves the figures in its given direction. Ranking holds the comparisons; those that drop a
 * box allow for rounding, so that a near tie is not lost.
 */
#include "allocate/split_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "figures/work_pool.h"

namespace {

// Far above what the rounding of a figure's sums can move it, far below
// any difference a player would see.
double slackOf(double v) { return 1e-9 * std::fabs(v) + 1e-12; }

// a is better than b by more than the slack (higher or lower, per `better`).
bool clearlyBetter(double a, double b, Better better) {
  // For b = 100 the slack is about 0.0000001, so a higher-is-better a of 100.00000001 is not
  // clearly better.
  return better == Better::lower ? a < b - slackOf(b) : a > b + slackOf(b);
}

// Exact, with no slack: the slightest loss in one figure is enough to prevent dominance.
bool atLeastAsGood(double a, double b, Better better) {
  return better == Better::lower ? a <= b : a >= b;
}

// Equal scores are settled by the split itself, so the order does not depend on which split was
// scored first.
bool rankedBefore(const Ranking& ranking, const ScoredSplit& a, const ScoredSplit& b) {
  if (ranking.ahead(a.score, b.score)) return true;
  if (ranking.ahead(b.score, a.score)) return false;
  return a.split > b.split;  // the split order: more points in the fields named first
}

// A box of splits of one budget: each field's points between lo and hi.
struct Box {
  Split lo;
  Split hi;
};

std::int64_t sumOf(const Split& s) {
  std::int64_t total = 0;
  for (std::int64_t v : s) total += v;
  return total;
}

// Narrows the ends to those some split of the budget reaches; false when
// none does.
bool tighten(Box& box, std::int64_t budget) {
  // With 20 points, the ranges 0..10 and 0..20 become 0..10 and 10..20, since the first field can
  // take at most 10. Both totals are taken at the start of a pass, so an end moved during it
  // narrows the other fields only in the next pass.
  for (int pass = 0; pass < 2; ++pass) {
    const std::int64_t low = sumOf(box.lo);
    const std::int64_t high = sumOf(box.hi);
    if (low > budget || high < budget) return false;
    for (std::size_t i = 0; i < box.lo.size(); ++i) {
      box.hi[i] = std::min(box.hi[i], budget - (low - box.lo[i]));
      box.lo[i] = std::max(box.lo[i], budget - (high - box.hi[i]));
    }
  }
  for (std::size_t i = 0; i < box.lo.size(); ++i) {
    if (box.lo[i] > box.hi[i]) return false;
  }
  return true;
}

bool isLeaf(const Box& box) { return box.lo == box.hi; }

// The best case of the box: the high end where points help, the low end where they hurt. Its sum
// is usually not the budget, so it serves as a bound and is never offered as a result.
Split cornerOf(const Box& box, const std::vector<int>& direction) {
  Split c(box.lo.size());
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = direction[i] > 0 ? box.hi[i] : box.lo[i];
  return c;
}

// A split of the box: the points left above the low ends go to the fields
// that help first, in their order, then to the others.
Split memberOf(const Box& box, std::int64_t budget, const std::vector<int>& direction) {
  // Needs a tightened box, where the room above the low ends is enough for all the points left.
  Split s = box.lo;
  std::int64_t left = budget - sumOf(s);
  for (const int wanted : {1, -1}) {
    for (std::size_t i = 0; i < s.size() && left > 0; ++i) {
      if (direction[i] != wanted) continue;
      const std::int64_t add = std::min(left, box.hi[i] - box.lo[i]);
      s[i] += add;
      left -= add;
    }
  }
  return s;
}

void splitsOfBox(const Box& box, std::size_t i, std::int64_t left, Split& current,
                 std::vector<Split>& out) {
  // The last field has no choice: it takes what is left, and the split counts only if that lies
  // within its ends.
  if (i + 1 == box.lo.size()) {
    if (left >= box.lo[i] && left <= box.hi[i]) {
      current[i] = left;
      out.push_back(current);
    }
    return;
  }
  // Counting down lists splits with more points in the first fields first: 2 points on 2 fields
  // give 2,0 then 1,1 then 0,2.
  for (std::int64_t v = std::min(box.hi[i], left); v >= box.lo[i]; --v) {
    current[i] = v;
    splitsOfBox(box, i + 1, left - v, current, out);
  }
}

// What a search keeps of the splits it judges, and which boxes it may drop.
class Collector {
 public:
  virtual ~Collector() = default;
  virtual void consider(const ScoredSplit& s) = 0;
  virtual bool drops(const SplitScore& corner) const = 0;
};

// Keeps the list sorted best first, at most count_ long, with every entry inside the window of the
// first.
class BestKept : public Collector {
 public:
  BestKept(const Ranking& ranking, std::size_t count) : ranking_(ranking), count_(count) {}

  void consider(const ScoredSplit& s) override {
    const auto at = std::find_if(kept_.begin(), kept_.end(), [&](const ScoredSplit& k) {
      return rankedBefore(ranking_, s, k);
    });
    kept_.insert(at, s);
    if (kept_.size() > count_) kept_.pop_back();
    // A copy, because the list it comes from is changed while entries are compared with it.
    const SplitScore best = kept_.front().score;
    std::erase_if(kept_,
                  [&](const ScoredSplit& k) { return !ranking_.withinWindow(k.score, best); });
  }

  bool drops(const SplitScore& corner) const override {
    if (kept_.empty()) return false;
    if (ranking_.surelyOutside(corner, kept_.front().score)) return true;
    // While the list has room, a box may be dropped only for lying outside the window; a full list
    // also shuts out whatever surely ranks after its last entry.
    return kept_.size() == count_ && ranking_.surelyAfter(corner, kept_.back().score);
  }

  std::vector<ScoredSplit> kept() const { return kept_; }

 private:
  const Ranking& ranking_;
  std::size_t count_;
  std::vector<ScoredSplit> kept_;
};

// Holds splits of which none dominates another. Splits with equal figures dominate neither way, so
// all of them stay.
class FrontKept : public Collector {
 public:
  explicit FrontKept(const Ranking& ranking) : ranking_(ranking) {}

  void consider(const ScoredSplit& s) override {
    for (const ScoredSplit& m : front_) {
      if (ranking_.dominates(m.score, s.score)) return;
    }
    std::erase_if(front_,
                  [&](const ScoredSplit& m) { return ranking_.dominates(s.score, m.score); });
    front_.push_back(s);
  }

  bool drops(const SplitScore& corner) const override {
    return std::any_of(front_.begin(), front_.end(),
                       [&](const ScoredSplit& m) { return ranking_.dominates(m.score, corner); });
  }

  std::vector<ScoredSplit> front() const {
    std::vector<ScoredSplit> out = front_;
    // Splits arrive in an order that depends on how the search went; sorting makes the result
    // independent of it.
    std::sort(out.begin(), out.end(), [](const ScoredSplit& a, const ScoredSplit& b) {
      if (a.score.expected != b.score.expected) return a.score.expected > b.score.expected;
      return a.split > b.split;
    });
    return out;
  }

 private:
  const Ranking& ranking_;
  std::vector<ScoredSplit> front_;
};

class Search {
 public:
  Search(const SearchPlan& plan, SplitTable& table, Collector& collector)
      : plan_(plan), table_(table), collector_(collector) {}

  void run() {
    // Seeds go first so that the collector has good splits to drop boxes against from the start.
    // One that does not fit the field count or the budget is ignored, so it costs speed, not
    // correctness.
    for (const Split& seed : plan_.seeds) {
      if (seed.size() == plan_.fields && sumOf(seed) == plan_.budget &&
          std::all_of(seed.begin(), seed.end(), [](std::int64_t v) { return v >= 0; })) {
        judge({seed});
      }
    }
    Box root{Split(plan_.fields, 0), Split(plan_.fields, plan_.budget)};
    if (!tighten(root, plan_.budget)) return;
    if (!plan_.bounded) {
      judge(splitsOf(plan_.budget, plan_.fields));
      return;
    }
    // Past as many scores as there are splits, a box costs more than its
    // splits: whatever is left is tried split by split.
    const std::uint64_t allowance = splitCount(plan_.budget, plan_.fields);
    std::vector<Box> live{root};
    while (!live.empty()) {
      if (asked_ >= allowance) {
        // The boxes may contain splits judged earlier; judge skips those.
        std::vector<Split> rest;
        for (const Box& box : live) {
          Split current(plan_.fields);
          splitsOfBox(box, 0, plan_.budget, current, rest);
        }
        judge(rest);
        return;
      }
      std::vector<Split> members;
      std::vector<Split> corners;
      for (const Box& box : live) {
        // Each box that can still be halved offers one real split as well as its corner, so the
        // collector improves while the boxes shrink. A leaf is itself a single split.
        members.push_back(isLeaf(box) ? box.lo : memberOf(box, plan_.budget, plan_.direction));
        if (!isLeaf(box)) corners.push_back(cornerOf(box, plan_.direction));
      }
      // Corners are scored without going through judge, so the collector does not see them as
      // candidates.
      table_.score(corners);
      asked_ += corners.size();
      // Members are judged before any box is tested, so the test below uses the best splits known
      // so far.
      judge(members);
      std::vector<Box> next;
      for (const Box& box : live) {
        if (isLeaf(box)) continue;
        const SplitScore& corner = table_[cornerOf(box, plan_.direction)];
        // A refused corner carries no usable bound, so its box is halved rather than dropped.
        if (!corner.refused && collector_.drops(corner)) continue;
        halve(box, next);
      }
      live = std::move(next);
    }
  }

 private:
  // Considers each split once; without judged_, a seed met again in a box would appear twice among
  // the best. Scoring may run in parallel, but the collector is fed in order afterwards. Unlike a
  // corner, a real split that is refused ends the search with an exception.
  void judge(const std::vector<Split>& splits) {
    std::vector<Split> fresh;
    for (const Split& s : splits) {
      if (judged_.insert(s).second) fresh.push_back(s);
    }
    table_.score(fresh);
    asked_ += fresh.size();
    for (const Split& s : fresh) {
      const SplitScore& score = table_[s];
      if (score.refused) throw std::runtime_error(*score.refused);
      collector_.consider({s, score});
    }
  }

  // Cuts the widest field in two, so each half is strictly smaller and the search ends. With 20
  // points on 2 fields, the root is cut at 10 into 11..20 and 0..10 for the first field, which
  // tighten pairs with 0..9 and 10..20 for the second.
  void halve(const Box& box, std::vector<Box>& out) const {
    std::size_t widest = 0;
    for (std::size_t i = 1; i < box.lo.size(); ++i) {
      if (box.hi[i] - box.lo[i] > box.hi[widest] - box.lo[widest]) widest = i;
    }
    const std::int64_t mid = box.lo[widest] + (box.hi[widest] - box.lo[widest]) / 2;
    Box low = box;
    low.hi[widest] = mid;
    Box high = box;
    high.lo[widest] = mid + 1;
    for (Box* half : {&high, &low}) {
      if (tighten(*half, plan_.budget)) out.push_back(std::move(*half));
    }
  }

  const SearchPlan& plan_;
  SplitTable& table_;
  Collector& collector_;
  std::set<Split> judged_;
  std::uint64_t asked_ = 0;
};

}  // namespace

std::vector<Split> splitsOf(std::int64_t budget, std::size_t fields) {
  std::vector<Split> out;
  if (fields == 0 || budget < 0) return out;
  Box all{Split(fields, 0), Split(fields, budget)};
  Split current(fields);
  splitsOfBox(all, 0, budget, current, out);
  return out;
}

// For 20 points on 3 fields the steps are 21 / 1 = 21, then 21 * 22 / 2 = 231. Counts of 2^62 or
// more come back as 2^62, which keeps the conversion in range.
std::uint64_t splitCount(std::int64_t budget, std::size_t fields) {
  if (fields == 0 || budget < 0) return 0;
  constexpr std::uint64_t cap = std::uint64_t{1} << 62;
  // C(budget + k, k) for k = 1 .. fields - 1, each step exact.
  long double count = 1;
  for (std::size_t k = 1; k < fields; ++k) {
    count = count * static_cast<long double>(budget + static_cast<std::int64_t>(k)) /
            static_cast<long double>(k);
    if (count >= static_cast<long double>(cap)) return cap;
  }
  return static_cast<std::uint64_t>(std::llround(count));
}

// A goal that is reached beats one that is not. Where the goals tie or both are missing, more
// expected damage decides, unless the goal is expected damage already.
bool Ranking::ahead(const SplitScore& a, const SplitScore& b) const {
  if (a.goal && !b.goal) return true;
  if (!a.goal && b.goal) return false;
  if (a.goal && *a.goal != *b.goal) {
    return goalBetter == Better::lower ? *a.goal < *b.goal : *a.goal > *b.goal;
  }
  return !goalIsExpected && a.expected > b.expected;
}

bool Ranking::equal(const SplitScore& a, const SplitScore& b) const {
  return !ahead(a, b) && !ahead(b, a);
}

// A best of 250 where higher is better admits 247.5 and up; a best chance of 0.40 admits 0.39 and
// up. If the best does not reach the goal, only others that miss it too belong with it.
bool Ranking::withinWindow(const SplitScore& score, const SplitScore& best) const {
  if (!best.goal) return !score.goal;
  if (!score.goal) return false;
  const double b = *best.goal;
  const double reach = chanceGoal ? 0.01 : 0.01 * std::fabs(b);
  return goalBetter == Better::lower ? *score.goal <= b + reach : *score.goal >= b - reach;
}

// Tests the corner against the far edge of the window, with slack: for a best of 250, a corner of
// 247.4 rules its box out. If even the corner misses a goal the best reaches, no split of the box
// can reach it.
bool Ranking::surelyOutside(const SplitScore& corner, const SplitScore& best) const {
  if (!best.goal) return false;
  if (!corner.goal) return true;
  const double b = *best.goal;
  const double reach = chanceGoal ? 0.01 : 0.01 * std::fabs(b);
  const double edge = goalBetter == Better::lower ? b + reach : b - reach;
  return clearlyBetter(edge, *corner.goal, goalBetter);
}

// Goals that differ by less than the slack prove nothing, so the box stays. Where the kept split
// misses the goal, a corner that reaches it may still lead to something better.
bool Ranking::surelyAfter(const SplitScore& corner, const SplitScore& kept) const {
  if (!kept.goal)
    return !corner.goal && !goalIsExpected &&
           clearlyBetter(kept.expected, corner.expected, Better::higher);
  if (!corner.goal) return true;
  if (clearlyBetter(*kept.goal, *corner.goal, goalBetter)) return true;
  // The same goal exactly: more expected damage decides.
  return !goalIsExpected && *corner.goal == *kept.goal &&
         clearlyBetter(kept.expected, corner.expected, Better::higher);
}

// a must be no worse in every figure and clearly better in at least one. Expected 50 with a zero
// chance of 0.1 dominates 50 with 0.2, but two splits at 50 and 0.1 leave each other alone.
bool Ranking::dominates(const SplitScore& a, const SplitScore& b) const {
  if (!atLeastAsGood(a.expected, b.expected, Better::higher)) return false;
  if (!atLeastAsGood(a.zeroChance, b.zeroChance, Better::lower)) return false;
  bool ahead = clearlyBetter(a.expected, b.expected, Better::higher) ||
               clearlyBetter(a.zeroChance, b.zeroChance, Better::lower);
  if (front3) {
    // Not reached is worse than any count of hits.
    if (!a.hits90 && b.hits90) return false;
    if (a.hits90 && b.hits90) {
      if (*a.hits90 > *b.hits90) return false;
      ahead = ahead || *a.hits90 < *b.hits90;
    }
    ahead = ahead || (a.hits90 && !b.hits90);
  }
  return ahead;
}

SplitTable::SplitTable(Scorer scorer, std::atomic<std::size_t>* done, unsigned threads)
    : scorer_(std::move(scorer)), done_(done), threads_(threads) {}

// Only splits not yet in the table are worked out, each once. The workers write to separate slots
// and the table is filled after they finish, so they do not touch it; the scorer itself must allow
// calls from several threads.
void SplitTable::score(std::span<const Split> splits) {
  std::vector<Split> missing;
  for (const Split& s : splits) {
    if (!scores_.contains(s)) missing.push_back(s);
  }
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  std::vector<SplitScore> scored(missing.size());
  parallelFor(
      missing.size(), [&](std::size_t i) { scored[i] = scorer_(missing[i]); }, done_, threads_);
  for (std::size_t i = 0; i < missing.size(); ++i) scores_.emplace(missing[i], scored[i]);
}

std::vector<ScoredSplit> bestSplits(const SearchPlan& plan, const Ranking& ranking,
                                    std::size_t count, SplitTable& table) {
  // At least one is kept: with a count of 0, consider would empty the list and then read its first
  // entry.
  BestKept kept(ranking, std::max<std::size_t>(count, 1));
  Search(plan, table, kept).run();
  return kept.kept();
}

std::vector<ScoredSplit> frontSplits(const SearchPlan& plan, const Ranking& ranking,
                                     SplitTable& table) {
  // Passing the table already used for the best splits spares scoring the same splits and corners
  // again.
  FrontKept front(ranking);
  Search(plan, table, front).run();
  return front.front();
}
