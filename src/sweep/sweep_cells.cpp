/*
 * Turns figures, row values and crossings into the wording of the reader's tables. sweepNotes
 * calls figureText again on each point to learn which words the table holds, so a change of
 * wording there carries over to the notes.
 */
#include "sweep/sweep_cells.h"

#include <algorithm>
#include <cmath>

#include "figures/figure_text.h"
#include "setups/set_up_text.h"

std::string figureText(const std::optional<double>& v, const SweepFigure& figure) {
  if (!v) return needsEnemyHp(figure) ? std::string(neverWord) : "-";
  if (isChance(figure)) return percentText(*v);
  // Tested before the hit count, so a huge count gets an exponent too: 1234567890 becomes
  // 1.235e+09.
  if (std::fabs(*v) >= 1e9) return formatted("%.4g", *v);
  if (figure.kind == FigureKind::hitsFor) return formatted("%.0f", *v);  // a whole number of hits
  return formatted("%.2f", *v);
}

std::vector<std::string> sweepNotes(const SweepResult& result) {
  std::vector<std::string> notes;
  double bound = 0;  // how far the chances tabled can be from the true ones, at worst
  bool never = false;
  for (const SweepSeries& series : result.series) {
    for (const PointResult& point : series.points) {
      if (point.figures && point.figures->kill) {
        bound = std::max(bound, point.figures->kill->bound);
      }
      // Compares the finished text, so the note appears exactly when some cell shows the word.
      never = never || figureText(point.figure, result.figure) == neverWord;
    }
  }
  // The bound is gathered for any figure with kill data but told just for chances to kill within a
  // number of hits.
  if (result.figure.kind == FigureKind::killWithin) {
    notes.push_back("Chances within " + boundText(bound) + " of the true ones");
  }
  if (never) notes.emplace_back(neverNote);
  return notes;
}

std::vector<std::string> crossingNotes(const SweepResult& result) {
  std::vector<std::string> notes;
  for (const Crossing& c : result.crossings) notes.push_back(crossingNote(result, c));
  return notes;
}

std::string rowValueText(const SweepResult& result, std::size_t v) {
  const Single value = result.range.values[v];
  return result.range.relative ? offsetText(value) : valueText(value);
}
