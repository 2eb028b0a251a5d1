#include "allocate/csv_output.h"

#include "figures/record_text.h"

namespace {

void addRows(std::string& out, const AllocateRequest& request, const std::string& part,
             const std::vector<ScoredSplit>& rows) {
  for (const ScoredSplit& s : rows) {
    std::int64_t budget = 0;
    for (std::int64_t p : s.split) budget += p;
    out += part + "," + std::to_string(budget);
    for (std::int64_t p : s.split) out += "," + std::to_string(p);
    out += "," + csvFigure(figureRecord(s.score.goal, request.goal)) + "," +
           shortestNumber(s.score.expected) + "," + shortestNumber(s.score.zeroChance) + "," +
           csvFigure(s.score.hits90) + "\n";
  }
}

}  // namespace

std::string allocateCsv(const AllocateResult& result) {
  const AllocateRequest& request = result.request;
  std::string out = "part,points";
  for (SetUpField f : request.fields) out += "," + std::string(fieldName(f));
  out += "," + csvField(figureName(request.goal)) + ",expected,zero-chance,hits-90\n";
  addRows(out, request, "best", {result.best.front()});
  addRows(out, request, "runner-up", {result.best.begin() + 1, result.best.end()});
  addRows(out, request, "trade-off", result.front);
  addRows(out, request, "level", result.levels);
  return out;
}
