/*
 * Works out the exact hit of each set-up, then lays all of them over one set of bins so that their
 * chances can be compared bin by bin. The first loop must finish before any bin is chosen, because
 * the bins span the smallest to the largest damage of all set-ups. One set-up without exact
 * figures ends the whole picture, with the reason in `why`.
 */
#include "charts/distribution_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/chart_scale.h"
#include "charts/svg_chart.h"
#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "estimator/hit_masses.h"
#include "figures/hit_figures.h"

namespace {

constexpr int mostBins = 80;

}  // namespace

std::optional<std::string> distributionPicture(std::span<const std::string> names,
                                               std::span<const SetUp> setUps, std::string& why) {
  std::vector<HitFigures> figures;
  std::vector<ExactHit> hits;
  for (std::size_t s = 0; s < setUps.size(); ++s) {
    const std::string name = s < names.size() ? names[s] : std::string();
    std::string reason;
    std::optional<HitFigures> f;
    std::optional<ExactHit> hit;
    try {
      f = hitFigures(setUps[s], FigureRequest{}, reason);
      if (f) hit = analyseHit(hitInputsOf(setUps[s]));
    } catch (const ProgramEnd&) {
      // An overflow in either calculation becomes a reason for this set-up instead of ending the
      // program.
      reason = "its hits overflow";
    }
    if (!f || !hit) {
      why = name + ": " + (reason.empty() ? "no exact figures" : reason);
      return std::nullopt;
    }
    // Both lists grow together, so figures[s] and hits[s] belong to the same set-up in the loop
    // that builds the series.
    figures.push_back(*f);
    hits.push_back(std::move(*hit));
  }

  double low = INFINITY;
  double high = -INFINITY;
  for (const HitFigures& f : figures) {
    low = std::min(low, static_cast<double>(f.smallest));
    high = std::max(high, static_cast<double>(f.largest));
  }
  if (figures.empty()) low = 0, high = 1;
  // Bins of a round width, edges on its multiples; a single damage gets a
  // bin of width 1 around it.
  double width = 1;
  // Dividing by one bin fewer leaves room for `first`, which is rounded down to a multiple of the
  // width. Damage from 10 to 500 gives 490 / 79, about 6.2, so the width is 10.
  if (high > low) width = roundTicks(0, (high - low) / (mostBins - 1), 2).step;
  const double first = std::floor(low / width) * width;
  std::vector<Extended> edges;
  for (int i = 0; i <= mostBins + 1; ++i) {
    const double edge = first + i * width;
    edges.push_back(edge);
    // Stops at the first edge strictly above the largest damage, so a largest damage of 500 still
    // has a bin from 500 to 510.
    if (edge > high) break;
  }
  if (high == low && edges.size() < 2) edges.push_back(first + width);

  DistributionChart chart;
  chart.title = "damage of one hit";
  for (Extended e : edges) chart.edges.push_back(static_cast<double>(e));
  for (std::size_t s = 0; s < hits.size(); ++s) {
    DistributionSeries series;
    series.name = s < names.size() ? names[s] : std::string();
    for (Probability p : massesBetween(hits[s], edges)) {
      series.chances.push_back(static_cast<double>(p));
    }
    series.expected = figures[s].expected;
    chart.series.push_back(std::move(series));
  }
  return distributionSvg(chart);
}
