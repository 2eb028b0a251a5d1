#include "allocate/csv_output.h"

#include "figures/record_text.h"

namespace {

std::string numberField(const std::optional<double>& v) { return v ? shortestNumber(*v) : ""; }

void addRows(std::string& out, const std::string& part, const std::vector<ScoredSplit>& rows) {
  for (const ScoredSplit& s : rows) {
    std::int64_t budget = 0;
    for (std::int64_t p : s.split) budget += p;
    out += part + "," + std::to_string(budget);
    for (std::int64_t p : s.split) out += "," + std::to_string(p);
    out += "," + numberField(s.score.goal) + "," + shortestNumber(s.score.expected) + "," +
           shortestNumber(s.score.zeroChance) + "," + numberField(s.score.hits90) + "\n";
  }
}

}  // namespace

std::string allocateCsv(const AllocateResult& result) {
  const AllocateRequest& request = result.request;
  std::string out = "part,points";
  for (SetUpField f : request.fields) out += "," + std::string(fieldName(f));
  out += "," + csvField(figureName(request.goal)) + ",expected,zero-chance,hits-90\n";
  addRows(out, "best", {result.best.front()});
  addRows(out, "runner-up", {result.best.begin() + 1, result.best.end()});
  addRows(out, "trade-off", result.front);
  addRows(out, "level", result.levels);
  return out;
}
