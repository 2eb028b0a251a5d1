// What allocate says, as its text and its Markdown both show it: the
// tables of splits as cells, the trade-off as shown (splits alike folded
// into a count), and the sentences around them. Lines have no line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "allocate/allocate_evaluation.h"

// A table of splits: a first column where `leadTitle` is given (its cells
// in `lead`), the points of each field, then the figures: the goal first,
// then those of the trade-off it is not already.
struct SplitCells {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

SplitCells splitCells(const AllocateRequest& request, const std::vector<ScoredSplit>& rows,
                      const std::string& leadTitle = "", const std::vector<std::string>& lead = {});

// The trade-off as shown: the splits whose figures read the same as the
// one before folded into a count (where points in two fields are worth the
// same, every split of them is on it), at most 20 rows (CSV and JSON list
// every one).
struct ShownFront {
  std::vector<ScoredSplit> rows;
  std::vector<std::size_t> alike;  // per row: the splits folded into it
  std::size_t more = 0;            // the rows left out beyond the 20
};

ShownFront shownFront(const AllocateRequest& request, const std::vector<ScoredSplit>& front);

// "and 3 more splits with these figures"; empty for none.
std::string alikeWords(std::size_t alike);
// "... and 4 more (--format csv or json lists them all)".
std::string moreFrontWords(std::size_t more);

// "20 points on str and pierce of sword, for the best expected damage",
// the name as its printer shows it.
std::string allocateHeadline(const AllocateRequest& request, const std::string& shownName);
// "Best split: str +12, pierce +8".
std::string bestSplitLine(const AllocateResult& result);
// "Within 1% of it:" where there are runners-up, else "No other split
// within 1% of it." (1 percentage point for a chance).
std::string runnersUpLine(const AllocateResult& result);
// "Trade-off: no other split beats these on ... together:".
std::string tradeOffLine(const AllocateRequest& request);
inline constexpr std::string_view levellingTitle = "Levelling: the best split of every budget";
// The order to buy the points in, or where a player has to re-spend: one
// or two lines; none for a budget of 0.
std::vector<std::string> levellingLines(const AllocateResult& result);
// "Found by trying every split (21 of 20 points)." or by the bounded search.
std::string methodLine(const AllocateResult& result);
