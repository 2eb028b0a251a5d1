/*
 * Turns the name of a figure into a kind with a number, and that back into names, titles and cell
 * text. The number counts only for percentiles (1 to 99) and kill-within (1 to 1000); the other
 * kinds parsed here carry 0. The small predicates sort the kinds by what they need and how they
 * compare, and the evaluation and the formatting branch on them.
 */
#include "sweep/sweep_figure.h"

#include <charconv>
#include <cmath>

#include "figures/figure_text.h"

namespace {

// A whole number written in plain digits, nothing else.
std::optional<int> plainNumber(std::string_view text) {
  // Six digits at most keep the value within an int, and refusing a leading 0 leaves one spelling
  // per number: "p5" is taken, "p05" is not.
  if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
  int n = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end must be reached, or "p50x" would pass as 50. from_chars also reads a minus sign, so
  // the callers' lower bound of 1 is needed to turn "p-5" away.
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" although they end in 1, 2 and 3: 12 gives "12th", 22 gives "22nd". The
  // test is on n % 100, so 111 gives "111th".
  if (tens < 11 || tens > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

}  // namespace

std::optional<SweepFigure> parseSweepFigure(std::string_view text, std::string& error) {
  if (text == "expected") return SweepFigure{FigureKind::expected, 0};
  if (text == "zero-chance") return SweepFigure{FigureKind::zeroChance, 0};
  if (text == "hits-to-kill") return SweepFigure{FigureKind::hitsToKill, 0};
  // Longer text starting with p is taken as a meant percentile, so "p100" gets the message about
  // p1 to p99. A lone "p" falls through to the list of figures.
  if (text.size() > 1 && text.front() == 'p') {
    const std::optional<int> n = plainNumber(text.substr(1));
    if (n && *n >= 1 && *n <= 99) return SweepFigure{FigureKind::percentile, *n};
    error = "figure '" + std::string(text) + "': a percentile is p1 to p99";
    return std::nullopt;
  }
  constexpr std::string_view within = "kill-within-";
  if (text.starts_with(within)) {
    const std::optional<int> k = plainNumber(text.substr(within.size()));
    if (k && *k >= 1 && *k <= 1000) return SweepFigure{FigureKind::killWithin, *k};
    error = "figure '" + std::string(text) + "': K of kill-within-K is a whole number 1 to 1000";
    return std::nullopt;
  }
  error = "unknown figure '" + std::string(text) +
          "' (figures: expected, p1 to p99, zero-chance, hits-to-kill, kill-within-K)";
  return std::nullopt;
}

// Gives the spelling that parseSweepFigure reads, so a percentile with n = 90 becomes "p90" and
// parses back to the same figure.
std::string figureName(const SweepFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return "expected";
    case FigureKind::percentile:
      return "p" + std::to_string(figure.n);
    case FigureKind::zeroChance:
      return "zero-chance";
    case FigureKind::hitsToKill:
      return "hits-to-kill";
    case FigureKind::killWithin:
      return "kill-within-" + std::to_string(figure.n);
  }
  return "expected";
}

std::string figureTitle(const SweepFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return "expected damage";
    case FigureKind::percentile:
      return ordinal(figure.n) + " percentile of damage";
    case FigureKind::zeroChance:
      return "chance of 0 damage";
    case FigureKind::hitsToKill:
      return "expected hits to kill";
    case FigureKind::killWithin:
      return "chance to kill within " + std::to_string(figure.n) +
             (figure.n == 1 ? " hit" : " hits");
  }
  return "expected damage";
}

bool needsEnemyHp(const SweepFigure& figure) {
  return figure.kind == FigureKind::hitsToKill || figure.kind == FigureKind::killWithin;
}

// Decides which way orderOf compares two set-ups, and so who is ahead in a crossing. Few misses
// and few hits to kill are good; for the rest more is better.
Better betterOf(const SweepFigure& figure) {
  const bool fewer = figure.kind == FigureKind::zeroChance || figure.kind == FigureKind::hitsToKill;
  return fewer ? Better::lower : Better::higher;
}

bool isChance(const SweepFigure& figure) {
  return figure.kind == FigureKind::zeroChance || figure.kind == FigureKind::killWithin;
}

std::string figureText(const std::optional<double>& value, const SweepFigure& figure) {
  if (!value) return figure.kind == FigureKind::hitsToKill ? "never" : "-";
  if (isChance(figure)) return percentText(*value);
  // From 1e9 on, four significant digits replace the two decimals to keep cells short: 1234567890
  // becomes "1.235e+09".
  if (std::fabs(*value) >= 1e9) return formatted("%.4g", *value);
  return formatted("%.2f", *value);
}
