#include "estimator/report_extras.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "estimator/exact_distribution.h"
#include "estimator/hit_model.h"
#include "estimator/kill_chances.h"

namespace {

constexpr std::string_view tooLarge = "too large to work out in about a second for these inputs.";

void printLine(Screen& screen, std::string_view text) {
  printItem(screen, text, Separator::LineEnd);
}

std::string format(const char* pattern, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

std::string twoDecimals(long double v) { return format("%.2Lf", v); }

std::string decimals(long double v, int places) { return format("%.*Lf", places, v); }

std::string signedDecimals(long double v, int places) {
  if (std::fabs(v) < 0.5L * std::pow(10.0L, -places)) v = 0;  // no "-0.00"
  return format("%+.*Lf", places, v);
}

// A hit as the report prints it, without the sign position's blank.
std::string hitText(Single v) {
  std::string text = formatSingle(v);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string percent(long double p) {
  // Never shows a chance that is not certain as 100%, nor a possible one as 0%.
  if (p < 1 && p >= 0.9995L) return ">99.9%";
  if (p > 0 && p < 0.0005L) return "<0.1%";
  return format("%.1Lf%%", 100 * p);
}

// One row of zone-aligned items.
void printRow(Screen& screen, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    printItem(screen, items[i], i + 1 < items.size() ? Separator::Zone : Separator::LineEnd);
  }
}

Extended runAverage(const EstimatorState& state) {
  return static_cast<Extended>(state.totalDamage) / static_cast<Extended>(hitCount);
}

void printExact(Screen& screen, const EstimatorState& state, const ExactHit* hit) {
  if (hit == nullptr || summaryWork(*hit) > exactWorkBudget) {
    printLine(screen, std::string("Exact figures: ") + std::string(tooLarge));
    printLine(screen, "");
    return;
  }
  const ExactSummary s = summarize(*hit);
  Single runMaximum = state.hitTable[1];
  Single runMinimum = state.hitTable[1];
  for (int i = 1; i <= hitCount; ++i) {
    runMaximum = std::max(runMaximum, state.hitTable[i]);
    runMinimum = std::min(runMinimum, state.hitTable[i]);
  }
  const Extended average = runAverage(state);
  printLine(screen, "Exact figures for one hit, for rolls spread evenly:");
  printRow(screen, {"", "exact", "this run", "difference"});
  // Only the decimals of the exact average that are certain.
  const int places = s.averageDecimals;
  printRow(screen, {"Average", decimals(s.average, places), decimals(average, places),
                    signedDecimals(average - s.average, places)});
  printRow(screen, {"Maximum", hitText(s.maximum), hitText(runMaximum)});
  printRow(screen, {"Minimum", hitText(s.minimum), hitText(runMinimum)});
  printRow(screen, {"Chance of 0", percent(s.zeroChance)});
  printRow(screen, {"Median", hitText(s.median)});
  printRow(screen, {"Percentile 10", hitText(s.tenth)});
  printRow(screen, {"Percentile 90", hitText(s.ninetieth)});
  printLine(screen, "");
}

// Range bounds at a step of 1, 2 or 5 times a power of ten, so that the rows
// read as round numbers.
struct Ranges {
  std::vector<double> bounds;  // rows + 1 bounds; row i is [bounds[i], bounds[i + 1])
  int decimals = 0;
};

constexpr int maxRows = 16;

Ranges rangesFor(double low, double high) {
  Ranges r;
  const double span = high - low;
  int e = static_cast<int>(std::floor(std::log10(span / maxRows))) - 1;
  for (;; ++e) {
    for (double c : {1.0, 2.0, 5.0}) {
      const double step = c * std::pow(10.0, e);
      const double first = std::floor(low / step) * step;
      const int rows = static_cast<int>(std::floor((high - first) / step)) + 1;
      if (rows <= maxRows) {
        for (int i = 0; i <= rows; ++i) r.bounds.push_back(first + i * step);
        r.decimals = std::max(0, -e);
        return r;
      }
    }
  }
}

std::string boundText(double v, int decimals) {
  std::string text = format("%.*f", decimals, v);
  if (text.size() > 10) text = format("%.4g", v);
  return text;
}

std::string bar(int count, int largest) {
  constexpr int halves = 60;  // the largest row is 30 characters
  int n = static_cast<int>(std::lround(static_cast<double>(count) * halves / largest));
  if (count > 0 && n == 0) n = 1;
  std::string text(static_cast<std::size_t>(n / 2), '\xDB');  // full block
  if (n % 2 == 1) text += '\xDD';                             // left half block
  return text;
}

void printHistogram(Screen& screen, const EstimatorState& state, const ExactHit* hit,
                    bool withExact) {
  const bool exact = withExact && hit != nullptr && summaryWork(*hit) <= exactWorkBudget;
  double low = state.hitTable[1];
  double high = state.hitTable[1];
  for (int i = 1; i <= hitCount; ++i) {
    low = std::min<double>(low, state.hitTable[i]);
    high = std::max<double>(high, state.hitTable[i]);
  }
  printLine(screen, "Your 10000 hits by damage:");
  printLine(screen,
            std::string("      from - below         hits      %") + (exact ? "    exact" : ""));
  if (low == high) {
    // One value only: a row of its own.
    std::string row = format("%10s - %-10s%7d%7.1f%%", hitText(static_cast<Single>(low)).c_str(),
                             "", hitCount, 100.0);
    if (exact) {
      const Probability p = chanceAtMost(*hit, low) - chanceBelow(*hit, low);
      row += format(" (%6s)", percent(p).c_str());
    }
    printLine(screen, row + " " + bar(1, 1));
    printLine(screen, "");
    return;
  }
  const Ranges ranges = rangesFor(low, high);
  const std::size_t rows = ranges.bounds.size() - 1;
  std::vector<int> counts(rows, 0);
  for (int i = 1; i <= hitCount; ++i) {
    const auto above =
        std::upper_bound(ranges.bounds.begin(), ranges.bounds.end(), state.hitTable[i]);
    const auto row = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
        above - ranges.bounds.begin() - 1, 0, static_cast<std::ptrdiff_t>(rows) - 1));
    ++counts[row];
  }
  const int largest = *std::max_element(counts.begin(), counts.end());
  for (std::size_t i = 0; i < rows; ++i) {
    std::string row =
        format("%10s - %-10s%7d%7.1f%%", boundText(ranges.bounds[i], ranges.decimals).c_str(),
               boundText(ranges.bounds[i + 1], ranges.decimals).c_str(), counts[i],
               100.0 * counts[i] / hitCount);
    if (exact) {
      // The first and the last row also take what lies beyond the run's
      // range, so that the exact column adds up to 100%.
      const Probability from = i == 0 ? 0 : chanceBelow(*hit, ranges.bounds[i]);
      const Probability to = i + 1 == rows ? 1 : chanceBelow(*hit, ranges.bounds[i + 1]);
      row += format(" (%6s)", percent(std::max<Probability>(0, to - from)).c_str());
    }
    printLine(screen, row + " " + bar(counts[i], largest));
  }
  printLine(screen, "");
}

std::string hitPointsText(double hp) { return format("%.10g", hp); }

std::string hitsText(HitCount n) { return format("%.0Lf", n); }

// The rows of the kill table: from the last number of hits whose chance is
// below 1% to the first whose chance reaches 99.9%, evenly thinned to at
// most killTableRows, the first and the last always shown; hits 1 to
// killTableRows where no hit ever kills.
std::vector<HitCount> killTableHits(const HitsToKill& k) {
  std::vector<HitCount> hits;
  if (!k.expected()) {
    for (int n = 1; n <= killTableRows; ++n) hits.push_back(n);
    return hits;
  }
  const HitCount first = std::max<HitCount>(1, *k.fewestReaching(0.01L) - 1);
  const HitCount last = std::max(first, *k.fewestReaching(0.999L));
  const HitCount span = last - first;
  if (span < killTableRows) {
    // Counted from the first: past 2^64 hits adding 1 to a count can leave
    // it as it was.
    for (int i = 0; i <= static_cast<int>(span); ++i) {
      if (hits.empty() || first + i > hits.back()) hits.push_back(first + i);
    }
    return hits;
  }
  for (int i = 0; i < killTableRows; ++i) {
    const HitCount n = first + std::round(span * i / (killTableRows - 1));
    // Past 2^64 neighbouring counts can be the same number: shown once.
    if (hits.empty() || n > hits.back()) hits.push_back(n);
  }
  return hits;
}

void printKillChances(Screen& screen, const ExactHit* hit, double hitPoints) {
  if (!(hitPoints > 0) || !std::isfinite(hitPoints)) {
    printLine(screen, "Kill chances: the enemy's hit points must be a positive number.");
    printLine(screen, "");
    return;
  }
  if (hit == nullptr) {
    printLine(screen, std::string("Kill chances: ") + std::string(tooLarge));
    printLine(screen, "");
    return;
  }
  const HitsToKill k = hitsToKill(*hit, hitPoints);
  const std::vector<HitCount> hits = killTableHits(k);
  const std::vector<KillChance> chances = k.withinEach(hits);
  printLine(screen, "Chance to kill an enemy of " + hitPointsText(hitPoints) +
                        " hit points within n hits:");
  // Five to a row in the print zones; numbers of hits too long for a zone
  // take as many columns as the longest needs, as many to a row as fit.
  const int digits = std::max<int>(2, static_cast<int>(hitsText(hits.back()).size()));
  const bool zoned = digits + 8 <= 12;
  const std::size_t perRow = zoned ? 5 : std::max<std::size_t>(1, 80 / (digits + 10));
  std::vector<std::string> items;
  Probability bound = 0;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    items.push_back(
        format("%*s: %6s", digits, hitsText(hits[i]).c_str(), percent(chances[i].chance).c_str()));
    bound = std::max(bound, chances[i].bound());
    if (items.size() == perRow || i + 1 == hits.size()) {
      if (zoned) {
        printRow(screen, items);
      } else {
        std::string row;
        for (const std::string& item : items) row += (row.empty() ? "" : "  ") + item;
        printLine(screen, row);
      }
      items.clear();
    }
  }
  if (!k.expected()) {
    printLine(screen, "Expected number of hits: never, no hit does any damage");
    printLine(screen, "");
    return;
  }
  printLine(screen, "Expected number of hits: " + twoDecimals(*k.expected()));
  std::string reaching = "Hits for a 50%, 90%, 99% chance:";
  for (Probability target : {0.5L, 0.9L, 0.99L}) {
    const HitsToKill::Reach r = *k.reaching(target);
    reaching += " " + hitsText(r.hits) + (target < 0.99L ? "," : "");
    bound = std::max({bound, r.at.bound(), r.before.bound()});
  }
  printLine(screen, reaching);
  if (bound > 0) {
    // In hundredths of a point, never less than one (a bound far below it
    // would print as "0.00").
    const long double points = std::max(1.0L, std::ceil(bound * 10000 - 1e-9L)) / 100;
    printLine(screen,
              "The chances are right to within " + format("%.2Lf", points) + " percentage points.");
  }
  printLine(screen, "");
}

}  // namespace

bool wantsExtras(const ReportOptions& options) {
  return options.exact || options.histogram || options.enemyHp.has_value();
}

void printReportExtras(Screen& screen, const EstimatorState& state, Mode mode,
                       const ReportOptions& options) {
  // The histogram alone needs no analysis, whose pairs can take tens of
  // megabytes.
  std::optional<ExactHit> hit;
  if (options.exact || options.enemyHp) hit = analyseHit(hitInputsOf(state, mode));
  const ExactHit* exact = hit ? &*hit : nullptr;
  if (options.exact) printExact(screen, state, exact);
  if (options.histogram) printHistogram(screen, state, exact, options.exact);
  if (options.enemyHp) printKillChances(screen, exact, *options.enemyHp);
}
