#include "figures/figure_choice.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "figures/figure_text.h"

namespace {

// A whole number written in plain digits, nothing else.
std::optional<int> plainNumber(std::string_view text) {
  if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
  int n = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = "th";
  if (tens < 11 || tens > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

}  // namespace

std::optional<ChosenFigure> parseFigure(std::string_view text, std::string& error) {
  if (text == "expected") return ChosenFigure{FigureKind::expected, 0};
  if (text == "zero-chance") return ChosenFigure{FigureKind::zeroChance, 0};
  if (text == "hits-to-kill") return ChosenFigure{FigureKind::hitsToKill, 0};
  if (text.size() > 1 && text.front() == 'p') {
    const std::optional<int> n = plainNumber(text.substr(1));
    if (n && *n >= 1 && *n <= 99) return ChosenFigure{FigureKind::percentile, *n};
    error = "figure '" + std::string(text) + "': a percentile is p1 to p99";
    return std::nullopt;
  }
  constexpr std::string_view hitsFor = "hits-";
  if (text.starts_with(hitsFor) && text != "hits-to-kill") {
    const std::optional<int> n = plainNumber(text.substr(hitsFor.size()));
    if (n && (*n == 50 || *n == 90 || *n == 99)) return ChosenFigure{FigureKind::hitsFor, *n};
    error = "figure '" + std::string(text) + "': N of hits-N is 50, 90 or 99";
    return std::nullopt;
  }
  constexpr std::string_view within = "kill-within-";
  if (text.starts_with(within)) {
    const std::optional<int> k = plainNumber(text.substr(within.size()));
    if (k && *k >= 1 && *k <= 1000) return ChosenFigure{FigureKind::killWithin, *k};
    error = "figure '" + std::string(text) + "': K of kill-within-K is a whole number 1 to 1000";
    return std::nullopt;
  }
  error = "unknown figure '" + std::string(text) +
          "' (figures: expected, p1 to p99, zero-chance, hits-to-kill, hits-N, kill-within-K)";
  return std::nullopt;
}

std::string figureName(const ChosenFigure& figure) {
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
    case FigureKind::hitsFor:
      return "hits-" + std::to_string(figure.n);
  }
  return "expected";
}

std::string figureTitle(const ChosenFigure& figure) {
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
    case FigureKind::hitsFor:
      return "hits for a " + std::to_string(figure.n) + "% kill";
  }
  return "expected damage";
}

bool needsEnemyHp(const ChosenFigure& figure) {
  return figure.kind == FigureKind::hitsToKill || figure.kind == FigureKind::killWithin ||
         figure.kind == FigureKind::hitsFor;
}

Better betterOf(const ChosenFigure& figure) {
  const bool fewer = figure.kind == FigureKind::zeroChance ||
                     figure.kind == FigureKind::hitsToKill || figure.kind == FigureKind::hitsFor;
  return fewer ? Better::lower : Better::higher;
}

bool isChance(const ChosenFigure& figure) {
  return figure.kind == FigureKind::zeroChance || figure.kind == FigureKind::killWithin;
}

std::optional<double> hitsReaching(const KillFigures& kill, int percent) {
  if (percent == 50) return kill.hits50;
  if (percent == 90) return kill.hits90;
  if (percent == 99) return kill.hits99;
  return std::nullopt;
}

std::optional<double> figureOf(const HitFigures& figures, const ChosenFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return figures.expected;
    case FigureKind::percentile:
      if (figures.percentile) return *figures.percentile;
      return std::nullopt;
    case FigureKind::zeroChance:
      return figures.zeroChance;
    case FigureKind::hitsToKill:
      if (figures.kill) return figures.kill->hitsToKill;
      return std::nullopt;
    case FigureKind::killWithin:
      if (figures.kill) return figures.kill->withinHits;
      return std::nullopt;
    case FigureKind::hitsFor:
      if (figures.kill) return hitsReaching(*figures.kill, figure.n);
      return std::nullopt;
  }
  return std::nullopt;
}

std::string figureText(const std::optional<double>& value, const ChosenFigure& figure) {
  if (!value) return figure.kind == FigureKind::hitsToKill ? "never" : "-";
  if (isChance(figure)) return percentText(*value);
  if (std::fabs(*value) >= 1e9) return formatted("%.4g", *value);
  return formatted("%.2f", *value);
}
