#include "compare/compare_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "charts/chart_scale.h"
#include "errors/run_time_error.h"
#include "estimator/exact_distribution.h"
#include "estimator/hit_masses.h"
#include "figures/hit_figures.h"
#include "figures/work_pool.h"

namespace {

constexpr int mostBins = 80;

// How many neighbouring rolled values of each pair are looked at for the
// gap between damages: enough to see the lattice the damages lie on.
constexpr std::int64_t gapSample = 512;

// The smallest gap between two neighbouring damages of the hit (from a
// sample of its rolls); 0 when it has a single damage.
double smallestGap(const ExactHit& hit) {
  std::vector<double> damages;
  for (const RollPair& pair : hit.pairs) {
    const std::int64_t n = std::min(hit.base.count, gapSample);
    for (std::int64_t k = 0; k < n; ++k) damages.push_back(hit.damage(pair, k));
  }
  std::sort(damages.begin(), damages.end());
  double gap = 0;
  for (std::size_t i = 1; i < damages.size(); ++i) {
    const double d = damages[i] - damages[i - 1];
    if (d > 0 && (gap == 0 || d < gap)) gap = d;
  }
  return gap;
}

}  // namespace

std::optional<DistributionChart> comparePicture(std::span<const NamedSetUp> setUps,
                                                std::string& why, std::atomic<std::size_t>* done,
                                                unsigned threads) {
  std::vector<std::optional<HitFigures>> worked(setUps.size());
  std::vector<std::optional<ExactHit>> analysed(setUps.size());
  std::vector<std::string> reasons(setUps.size());
  parallelFor(
      setUps.size(),
      [&](std::size_t s) {
        try {
          worked[s] = hitFigures(setUps[s].setUp, FigureRequest{}, reasons[s]);
          if (worked[s]) analysed[s] = analyseHit(hitInputsOf(setUps[s].setUp));
        } catch (const ProgramEnd&) {
          reasons[s] = "its hits overflow";
        }
      },
      done, threads);
  std::vector<HitFigures> figures;
  std::vector<ExactHit> hits;
  for (std::size_t s = 0; s < setUps.size(); ++s) {
    if (!worked[s] || !analysed[s]) {
      why = setUps[s].name + ": " + (reasons[s].empty() ? "no exact figures" : reasons[s]);
      return std::nullopt;
    }
    figures.push_back(*worked[s]);
    hits.push_back(std::move(*analysed[s]));
  }

  double low = INFINITY;
  double high = -INFINITY;
  for (const HitFigures& f : figures) {
    low = std::min(low, static_cast<double>(f.smallest));
    high = std::max(high, static_cast<double>(f.largest));
  }
  if (figures.empty()) low = 0, high = 1;
  // Bins of a round width, edges on its multiples; a single damage gets a
  // bin of width 1 around it. Damages on a lattice (whole steps apart, say)
  // take bins at least as wide as its step, so that no set-up shows as a
  // comb of spikes with empty bins between them.
  double width = 1;
  if (high > low) {
    width = roundTicks(0, (high - low) / (mostBins - 1), 2).step;
    double gap = 0;
    for (const ExactHit& hit : hits) gap = std::max(gap, smallestGap(hit));
    // A little room for the damages' rounding to Single.
    if (gap > width) width = roundTicks(0, gap * 0.999, 2).step;
  }
  const double first = std::floor(low / width) * width;
  std::vector<Extended> edges;
  for (int i = 0; i <= mostBins + 1; ++i) {
    const double edge = first + i * width;
    edges.push_back(edge);
    if (edge > high) break;
  }
  if (high == low && edges.size() < 2) edges.push_back(first + width);

  DistributionChart chart;
  chart.title = "damage of one hit";
  for (Extended e : edges) chart.edges.push_back(static_cast<double>(e));
  for (std::size_t s = 0; s < hits.size(); ++s) {
    DistributionSeries series;
    series.name = setUps[s].name;
    for (Probability p : massesBetween(hits[s], edges)) {
      series.chances.push_back(static_cast<double>(p));
    }
    // Damage 0 has a bar of its own: out of the bin that holds it.
    series.zeroChance = figures[s].zeroChance;
    for (std::size_t i = 0; i < series.chances.size(); ++i) {
      if (!(chart.edges[i] <= 0 && 0 < chart.edges[i + 1])) continue;
      series.chances[i] = std::max(0.0, series.chances[i] - series.zeroChance);
    }
    series.expected = figures[s].expected;
    chart.series.push_back(std::move(series));
  }
  return chart;
}
