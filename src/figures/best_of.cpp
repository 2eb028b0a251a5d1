/*
 * Marks a row in two passes, the first to find the best figure present and the second to mark each
 * one equal to it. With higher as better, 3, 5, 5 marks both fives, while 5, 5, 5 returns early
 * with nothing marked.
 */
#include "figures/best_of.h"

#include <algorithm>

std::vector<bool> bestOf(std::span<const std::optional<double>> figures, Better better) {
  std::vector<bool> marked(figures.size(), false);
  if (better == Better::none || figures.empty()) return marked;
  const bool level = std::all_of(figures.begin(), figures.end(),
                                 [&](const std::optional<double>& f) { return f == figures[0]; });
  if (level) return marked;
  std::optional<double> best;
  for (const std::optional<double>& f : figures) {
    if (f && (!best || (better == Better::higher ? *f > *best : *f < *best))) best = f;
  }
  for (std::size_t i = 0; i < figures.size(); ++i) marked[i] = best && figures[i] == best;
  return marked;
}
