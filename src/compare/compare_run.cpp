/*
 * Takes a compare from its request to its printed text. compareRefusal is meant to be asked first,
 * then runCompare works out the table and compareOutput prints it. The first two build their
 * FigureRequest with the same helper, so what is priced is what is worked out.
 */
#include "compare/compare_run.h"

#include "compare/csv_output.h"
#include "compare/json_output.h"
#include "figures/figures_cost.h"

// The match is exact, so "CSV" gives nullopt, as does an empty name.
std::optional<CompareFormat> compareFormatNamed(std::string_view name) {
  if (name == "text") return CompareFormat::text;
  if (name == "csv") return CompareFormat::csv;
  if (name == "json") return CompareFormat::json;
  if (name == "svg") return CompareFormat::svg;
  return std::nullopt;
}

namespace {

// The set-ups' kill figures share the memory they are worked out in.
FigureRequest figureRequestOf(const CompareRequest& request) {
  FigureRequest figures;
  figures.enemyHp = request.enemyHp;
  figures.killMemory = killMemory(request.setUps.size());
  return figures;
}

}  // namespace

std::optional<std::string> compareRefusal(const CompareRequest& request) {
  const FigureRequest figures = figureRequestOf(request);
  FiguresCost cost;
  // `names` runs parallel to `setUps` and must be at least as long. The cost adds up over the
  // loop: add names a set-up at fault, and the sum is judged after the last one.
  for (std::size_t i = 0; i < request.setUps.size(); ++i) {
    if (auto why = cost.add(request.setUps[i], figures)) {
      return "set-up '" + shownName(request.names[i], 64) + "': " + *why;
    }
  }
  // Never for 8 set-ups of about a second each: the rule is sweep's too.
  return cost.refusal("set-ups");
}

CompareTable runCompare(const CompareRequest& request, const ClockMaker& clockMaker,
                        std::atomic<std::size_t>* finished) {
  const auto figures = figuresOfAll(request.setUps, figureRequestOf(request), clockMaker, finished);
  return compareTable(request.names, request.setUps, figures, request.enemyHp);
}

std::string compareOutput(const CompareTable& table, CompareFormat format, const TextLayout& layout,
                          std::string_view version) {
  switch (format) {
    case CompareFormat::csv:
      return compareCsv(table);
    case CompareFormat::json:
      return compareJson(table, version);
    case CompareFormat::text:
    case CompareFormat::svg:
      break;
  }
  return compareText(table, layout);
}
