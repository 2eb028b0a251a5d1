/*
 * Writes an allocate result as rows that share one set of columns, the part column telling best,
 * runners-up, trade-off and levels apart. The header is built in allocateCsv and the values in
 * addRows, so a column added, moved or removed in one must change in the other.
 */
#include "allocate/csv_output.h"

#include "figures/record_text.h"

namespace {

// `lead`: the enemy's field and its comma, where an enemy was given.
void addRows(std::string& out, const std::string& lead, const AllocateRequest& request,
             const std::string& part, const std::vector<ScoredSplit>& rows) {
  for (const ScoredSplit& s : rows) {
    // Summed from the split, since the rows of the levelling spend less than the request's points.
    std::int64_t budget = 0;
    for (std::int64_t p : s.split) budget += p;
    out += lead + part + "," + std::to_string(budget);
    for (std::int64_t p : s.split) out += "," + std::to_string(p);
    out += "," + csvFigure(figureRecord(s.score.goal, request.goal)) + "," +
           shortestNumber(s.score.expected) + "," + shortestNumber(s.score.zeroChance) + "," +
           csvFigure(s.score.hits90) + "\n";
  }
}

}  // namespace

std::string allocateCsv(const AllocateResult& result) {
  const AllocateRequest& request = result.request;
  // The enemy first, before the parts' columns, where one was given.
  const bool enemy = request.enemy.given();
  const std::string lead = enemy ? csvText(enemyField(request.enemy)) + "," : "";
  std::string out = enemy ? "enemy,part,points" : "part,points";
  for (SetUpField f : request.fields) out += "," + std::string(fieldName(f));
  out += "," + csvField(figureName(request.goal)) + ",expected,zero-chance,hits-90\n";
  // The best split comes first in result.best, which must not be empty.
  addRows(out, lead, request, "best", {result.best.front()});
  addRows(out, lead, request, "runner-up", {result.best.begin() + 1, result.best.end()});
  addRows(out, lead, request, "trade-off", result.front);
  addRows(out, lead, request, "level", result.levels);
  return out;
}
