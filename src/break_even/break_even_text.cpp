/*
 * Puts a break-even's result into words: a title, a line on the target and range, and notes on
 * where the order changes. eventsInOrder merges crossings and level stretches into one list by
 * value, and breakEvenNotes walks that list to write its lines. Set-up 0 is the first and 1 the
 * second throughout, which is how the names are looked up.
 */
#include "break_even/break_even_text.h"

#include <algorithm>

#include "figures/figure_text.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_cells.h"

std::string breakEvenTitle(const BreakEvenResult& result) {
  const BreakEvenRequest& r = result.request;
  std::string title = figureTitle(r.figure) + " of " + r.first.name + " by " +
                      std::string(fieldName(r.field)) + ", against " + r.second.name + "'s";
  if (r.enemy.hitPoints && needsEnemyHp(r.figure)) {
    title += " (enemy hit points " + hitPointsText(*r.enemy.hitPoints) + ")";
  }
  return title;
}

std::string breakEvenTarget(const BreakEvenResult& result) {
  const BreakEvenRequest& r = result.request;
  return r.second.name + ": " + figureText(result.target, r.figure) + "; " +
         std::string(fieldName(r.field)) + " from " + valueText(r.from) + " to " + valueText(r.to);
}

std::vector<BreakEvenEvent> eventsInOrder(const BreakEvenResult& result) {
  std::vector<BreakEvenEvent> events;
  // The events hold pointers into `result`, which must therefore outlive the returned list.
  for (const Crossing& c : result.events.crossings) events.push_back({&c, nullptr});
  for (const LevelStretch& s : result.events.levels) events.push_back({nullptr, &s});
  // Crossings were added first and the sort is stable, so at equal values a crossing comes before
  // a level stretch.
  std::stable_sort(
      events.begin(), events.end(),
      [](const BreakEvenEvent& a, const BreakEvenEvent& b) { return a.at() < b.at(); });
  return events;
}

std::vector<std::string> breakEvenNotes(const BreakEvenResult& result) {
  const BreakEvenRequest& r = result.request;
  const std::string field(fieldName(r.field));
  const std::string at = field + "=";
  const std::string names[] = {r.first.name, r.second.name};
  std::vector<std::string> out;
  // Where nothing crosses, who is ahead wherever the two are not level:
  // the one strict order there is.
  std::string ahead;
  if (result.events.crossings.empty()) {
    for (const OrderChange& c : result.changes) {
      // Orders of 0 are passed over, so changes of 1, 0, 1 still name the first set-up; -1 names
      // the second.
      if (c.order != 0) ahead = names[c.order > 0 ? 0 : 1];
    }
  }
  // With no event at all, one set-up leads over the whole range, and the loop above has found its
  // name.
  if (result.events.crossings.empty() && result.events.levels.empty()) {
    out.push_back("never in this range: " + ahead + " is ahead from " + at + valueText(r.from) +
                  " to " + at + valueText(r.to));
  }
  for (const BreakEvenEvent& e : eventsInOrder(result)) {
    if (e.crossing != nullptr) {
      out.push_back(
          crossingText(*e.crossing, names[e.crossing->ahead], names[e.crossing->behind], field));
      continue;
    }
    const LevelStretch& s = *e.level;
    // A stretch may be a single value, which reads "at str=40" instead of "from str=40 to str=40".
    out.push_back(names[0] + " and " + names[1] + " are level " +
                  (s.from == s.to
                       ? "at " + at + valueText(s.from)
                       : "from " + at + valueText(s.from) + " to " + at + valueText(s.to)));
  }
  // `ahead` stays empty where something crosses, and also where the set-ups are level over the
  // whole range, as there is then no "elsewhere" to speak of.
  if (!ahead.empty() && !result.events.levels.empty()) {
    out.push_back(ahead + " is ahead elsewhere in the range");
  }
  return out;
}
