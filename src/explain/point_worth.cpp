/*
 * Measures what one point more or less in each field does to the expected damage and to the hits
 * for a 90% kill. pointWorth evaluates the moved set-ups in parallel, pairs the results up again,
 * subtracts the set-up's own figures and sorts. raiseFirst needs that order, as it returns the
 * first entry that helps.
 */
#include "explain/point_worth.h"

#include <algorithm>

#include "figures/figure_choice.h"
#include "figures/work_pool.h"
#include "numerics/arithmetic.h"

namespace {

std::optional<double> hits90Of(const HitFigures& f) {
  if (!f.kill) return std::nullopt;
  return hitsReaching(*f.kill, 90);
}

std::optional<double> differenceOf(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b) return std::nullopt;
  return *a - *b;
}

// A point more helps where it takes hits off a kill, or adds damage at the
// same number of hits.
bool helps(const FieldWorth& w) {
  // A change in hits decides alone: one hit more is no help even if the expected damage rises. No
  // change, or an unknown one, leaves it to the damage.
  if (w.moreHits90 && *w.moreHits90 != 0) return *w.moreHits90 < 0;
  return w.moreExpected > 0;
}

}  // namespace

SetUp withDelta(const SetUp& setUp, SetUpField field, double delta) {
  SetUp out = setUp;
  // The sum is formed in Extended and cast to Single once, at the end.
  out[field] = static_cast<Single>(static_cast<Extended>(setUp[field]) + delta);
  return out;
}

std::optional<std::vector<FieldWorth>> pointWorth(const SetUp& setUp, const FigureRequest& request,
                                                  const HitFigures& figures, std::string& why) {
  // A point more and one less in each field: twice as many set-ups as
  // fields, on the work pool.
  const std::span<const SetUpField> fields = fieldsOf(setUp.mode);
  std::vector<std::optional<HitFigures>> moved(2 * fields.size());
  std::vector<std::string> whys(moved.size());
  // Slot 2k is field k with +1 and slot 2k + 1 the same field with -1, so i = 5 is fields[2] less
  // a point. Each job writes only its own elements of `moved` and `whys`, both sized beforehand,
  // so no lock is needed.
  parallelFor(moved.size(), [&](std::size_t i) {
    const double delta = i % 2 == 0 ? 1 : -1;
    moved[i] = hitFigures(withDelta(setUp, fields[i / 2], delta), request, whys[i]);
  });
  std::vector<FieldWorth> worth;
  for (std::size_t i = 0; i < moved.size(); i += 2) {
    const std::optional<HitFigures>& more = moved[i];
    const std::optional<HitFigures>& less = moved[i + 1];
    // Checked in field order after all jobs are done, +1 before -1, so the refusal reported does
    // not depend on which job finished first.
    if (!more || !less) {
      why = std::string(fieldName(fields[i / 2])) +
            (more ? " -1: " + whys[i + 1] : " +1: " + whys[i]);
      return std::nullopt;
    }
    FieldWorth w;
    w.field = fields[i / 2];
    w.moreExpected = more->expected - figures.expected;
    w.lessExpected = less->expected - figures.expected;
    w.moreHits90 = differenceOf(hits90Of(*more), hits90Of(figures));
    w.lessHits90 = differenceOf(hits90Of(*less), hits90Of(figures));
    worth.push_back(w);
  }
  // Fewer hits sort first, so -1 comes before 0 and 0 before +1. A missing difference counts as 0,
  // which leaves the expected damage to decide when there is no enemy. The stable sort keeps full
  // ties in the mode's field order.
  std::stable_sort(worth.begin(), worth.end(), [](const FieldWorth& a, const FieldWorth& b) {
    const double ha = a.moreHits90.value_or(0);
    const double hb = b.moreHits90.value_or(0);
    if (ha != hb) return ha < hb;
    return a.moreExpected > b.moreExpected;
  });
  return worth;
}

std::optional<FieldWorth> raiseFirst(const std::vector<FieldWorth>& worth) {
  for (const FieldWorth& w : worth) {
    if (helps(w)) return w;
  }
  return std::nullopt;
}
