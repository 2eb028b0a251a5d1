/*
 * Turns a request into the set-up and the figure request of a single split, and estimates the cost
 * of scoring before anything runs. allocateRefusal relies on allocateWork, which prices the corner
 * splits through withPoints and splitFigureRequest and multiplies the dearest by the number of
 * splits. Scoring uses the same two functions, so the estimate prices the figures that are really
 * asked for.
 */
#include "allocate/allocate_request.h"

#include <algorithm>

#include "allocate/split_search.h"
#include "errors/run_time_error.h"
#include "figures/figures_cost.h"
#include "numerics/arithmetic.h"

// A field not listed counts as one that helps. A new field that hurts must be added here, or the
// bounded search would take the wrong end of its range as the best case.
int directionOf(SetUpField field) {
  switch (field) {
    case SetUpField::reqStr:
    case SetUpField::reqAgi:
    case SetUpField::ac:
      return -1;
    default:
      return 1;
  }
}

bool searchIsBounded(const SetUp& setUp) { return setUp[SetUpField::blow] >= 0; }

SetUp withPoints(const SetUp& setUp, const std::vector<SetUpField>& fields, const Split& split) {
  SetUp out = setUp;
  for (std::size_t i = 0; i < fields.size() && i < split.size(); ++i) {
    if (split[i] == 0) continue;
    // As typed: the nearest Single to the sum.
    out[fields[i]] = static_cast<Single>(static_cast<Extended>(out[fields[i]]) +
                                         static_cast<Extended>(split[i]));
  }
  return out;
}

std::string splitText(const std::vector<SetUpField>& fields, const Split& split) {
  std::string text;
  for (std::size_t i = 0; i < fields.size() && i < split.size(); ++i) {
    if (i > 0) text += ',';
    text += std::string(fieldName(fields[i])) + "+" + std::to_string(split[i]);
  }
  return text;
}

// splitCount is given one field more than asked: the extra one holds unspent points, so all
// smaller budgets count too. 20 points on 2 fields give splitCount(20, 3) = 231.
FigureRequest splitFigureRequest(const AllocateRequest& request) {
  FigureRequest figures;
  figures.enemyHp = request.enemy.hitPoints;
  askFor(request.goal, figures);
  // Every split of every budget shares the command's budget: many splits
  // get coarser kill figures, never a refusal for their number.
  const std::size_t splits =
      static_cast<std::size_t>(splitCount(request.points, request.fields.size() + 1));
  figures.killAllowance = killAllowance(splits);
  figures.killMemory = killMemory(splits);
  return figures;
}

namespace {

// `why` is written only on failure; an overflow thrown on the way becomes a reason like the
// others.
std::optional<double> workOf(const SetUp& setUp, const FigureRequest& figures, std::string& why) {
  try {
    if (const std::optional<double> work = figuresWork(setUp, figures)) return work;
    why = figuresRefusal(setUp, figures).value_or("its figures cannot be worked out");
  } catch (const ProgramEnd&) {
    why = "its values overflow";
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> allocateWork(const AllocateRequest& request, std::string& why) {
  const FigureRequest figures = splitFigureRequest(request);
  // The dearest split lies at a corner: every point in one field (more
  // damage, blow or piercing rolls), or none.
  double dearest = 0;
  // The pass beyond the last field prices the set-up with no points added.
  for (std::size_t i = 0; i <= request.fields.size(); ++i) {
    std::vector<std::int64_t> split(request.fields.size(), 0);
    if (i < request.fields.size()) split[i] = request.points;
    const std::optional<double> work =
        workOf(withPoints(request.setUp.setUp, request.fields, split), figures, why);
    if (!work) {
      // A refusal without points is the set-up's own, so it names no field.
      if (i < request.fields.size()) {
        why = "with all " + std::to_string(request.points) + " points in " +
              std::string(fieldName(request.fields[i])) + ", " + why;
      }
      return std::nullopt;
    }
    dearest = std::max(dearest, *work);
  }
  // Every budget from 0 to N: C(N + F, F) splits in all.
  const double splits = static_cast<double>(splitCount(request.points, request.fields.size() + 1));
  return splits * dearest;
}

std::optional<std::string> allocateRefusal(const AllocateRequest& request) {
  std::string why;
  const std::optional<double> work = allocateWork(request, why);
  if (!work) return why;
  if (*work <= commandWorkBudget()) return std::nullopt;
  const std::uint64_t splits = splitCount(request.points, request.fields.size() + 1);
  return std::to_string(request.points) + " points over " + std::to_string(request.fields.size()) +
         " fields are " + std::to_string(splits) + " splits of the budgets up to " +
         std::to_string(request.points) +
         ", which would take more than about a minute to work out (fewer points or fields, or a "
         "cheaper goal)";
}
