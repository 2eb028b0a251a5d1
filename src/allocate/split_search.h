// The search for the best ways of spending a budget of whole points on a few
// fields: every split tried where that is cheap, and beyond it a branch and
// bound that is proven to find the same splits.
//
// The proof. Where every figure a split is judged by can only get better
// (or stay) with a point more in a field that helps and a point less in one
// that hurts, a split inside a box of splits (each field's points between a
// low and a high end) is never better than the box's corner: the high end
// of each field that helps, the low end of each that hurts. The corner
// spends more points than the budget, so it is no split itself, but its
// figures bound every split of the box. A box whose corner is already worse
// than the splits found so far (than the last of the best ones kept, or
// than the window around the best) holds none of the splits sought, and is
// dropped; every other box is halved along its widest field until it holds
// one split, which is then judged. Nothing is ever dropped on a guess: the
// splits kept are exactly those that trying every split keeps.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "figures/best_of.h"

// Points spent on each field, in the order the fields were named.
using Split = std::vector<std::int64_t>;

// The splits of `budget` points over `fields` fields, (budget, 0, ...) first
// and (0, ..., budget) last.
std::vector<Split> splitsOf(std::int64_t budget, std::size_t fields);
// How many there are, C(budget + fields - 1, fields - 1); saturates at 2^62.
std::uint64_t splitCount(std::int64_t budget, std::size_t fields);

// What a split is judged by.
struct SplitScore {
  std::optional<double> goal;  // the figure spent for; nullopt: worse than any
  double expected = 0;         // expected damage: ties of the goal go to more
  double zeroChance = 0;
  std::optional<double> hits90;  // with an enemy; nullopt: not reached
  // Why the figures were refused: a box whose corner has none is never
  // dropped, a split that has none ends the search (std::runtime_error).
  std::optional<std::string> refused;
};

// How scores rank.
struct Ranking {
  Better goalBetter = Better::higher;
  bool goalIsExpected = true;  // no second key then
  bool wholeGoal = false;      // the goal is a count of hits
  bool chanceGoal = false;     // the goal is a chance 0..1
  bool front3 = false;         // hits for 90% is an objective of the front

  // a before b: the better goal, then more expected damage; nothing said of
  // equal scores (the split order settles those).
  bool ahead(const SplitScore& a, const SplitScore& b) const;
  bool equal(const SplitScore& a, const SplitScore& b) const;
  // Whether `score`'s goal lies within the window of the best's: 1% of it
  // for damage and hits, 1 percentage point for a chance.
  bool withinWindow(const SplitScore& score, const SplitScore& best) const;
  // Whether `a` is at least as good as `b` in every objective of the front
  // (expected damage, chance of 0, hits for 90%) and better in one.
  bool dominates(const SplitScore& a, const SplitScore& b) const;
  // Whether every split whose score is at most `corner` is certainly
  // ranked after `kept` (by a margin far above the rounding of the sums).
  bool surelyAfter(const SplitScore& corner, const SplitScore& kept) const;
  bool surelyOutside(const SplitScore& corner, const SplitScore& best) const;
};

struct ScoredSplit {
  Split split;
  SplitScore score;
};

// The scores of splits, each worked out once, many at a time on the work
// pool. Points beyond a budget (the boxes' corners) are scored the same way.
class SplitTable {
 public:
  using Scorer = std::function<SplitScore(const Split&)>;
  // `done` counts the splits scored, for a progress line.
  SplitTable(Scorer scorer, std::atomic<std::size_t>* done = nullptr, unsigned threads = 0);

  // Scores every one of `splits` not scored yet.
  void score(std::span<const Split> splits);
  const SplitScore& operator[](const Split& split) const { return scores_.at(split); }
  std::size_t size() const { return scores_.size(); }

 private:
  Scorer scorer_;
  std::atomic<std::size_t>* done_;
  unsigned threads_;
  std::map<Split, SplitScore> scores_;
};

// How a budget's splits are searched.
struct SearchPlan {
  std::int64_t budget = 0;
  std::size_t fields = 1;
  // [i]: +1 where a point in field i helps every figure, -1 where it hurts.
  std::vector<int> direction;
  // Whether the scores are proven monotone that way; else every split is
  // tried.
  bool bounded = false;
  // A hint: splits to score first, so that the search starts from good
  // ones (the best of the budget below with a point more).
  std::vector<Split> seeds;
};

// The best split and those that follow it within the window, at most
// `count` in all, best first; equal scores in split order.
std::vector<ScoredSplit> bestSplits(const SearchPlan& plan, const Ranking& ranking,
                                    std::size_t count, SplitTable& table);

// Every split that no other split dominates (figures of the front), most
// expected damage first.
std::vector<ScoredSplit> frontSplits(const SearchPlan& plan, const Ranking& ranking,
                                     SplitTable& table);
