// One figure of a set-up picked by name on the command line: what a sweep
// tables and plots, what allocate spends its points for. `expected` (the
// default), `pN` (the N-th percentile, N in 1..99), `zero-chance`,
// `hits-to-kill`, `hits-N` (the fewest hits whose chance to kill reaches N%,
// N any number above 0 and below 100 by the number rule: hits-90, hits-99.9)
// and `kill-within-K` (K >= 1); the last three need the enemy's hit points.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/best_of.h"
#include "figures/hit_figures.h"
#include "figures/record_text.h"

enum class FigureKind { expected, percentile, zeroChance, hitsToKill, killWithin, hitsFor };

struct ChosenFigure {
  FigureKind kind = FigureKind::expected;
  int n = 0;           // N of pN, K of kill-within-K
  double percent = 0;  // N of hits-N, a Single widened exactly

  friend bool operator==(const ChosenFigure&, const ChosenFigure&) = default;
};

// nullopt with `error` set to one line when the text names no figure.
std::optional<ChosenFigure> parseFigure(std::string_view text, std::string& error);

// The name as written on the command line: "expected", "p25", "kill-within-3".
std::string figureName(const ChosenFigure& figure);

// A title for tables and pictures: "expected damage", "25th percentile",
// "chance of 0 damage", "expected hits to kill", "hits for a 90% kill",
// "chance to kill within 3 hits".
std::string figureTitle(const ChosenFigure& figure);

bool needsEnemyHp(const ChosenFigure& figure);

// A larger value is better (more damage, a likelier kill); for the chance of 0
// and the hits to kill a smaller one is.
Better betterOf(const ChosenFigure& figure);

// A probability 0..1, printed as a percentage in text.
bool isChance(const ChosenFigure& figure);

// What the figures must work out beyond the fixed ones for this figure to be
// among them (a percentile, the chance within K hits, the hits for N%).
void askFor(const ChosenFigure& figure, FigureRequest& request);

// The fewest hits whose chance to kill reaches `percent`%: 50, 90, 99 or
// the one asked for (FigureRequest::hitsPercent); nullopt when no hit does
// damage, or for a percentage not worked out.
std::optional<double> hitsReaching(const KillFigures& kill, double percent);

// The figure among the figures (nullopt for the kill figures without them,
// or beyond their kill table).
std::optional<double> figureOf(const HitFigures& figures, const ChosenFigure& figure);

// The figure's value as the records write it (figures/record_text.h): a
// percentile as the Single damage it is, the others as doubles.
std::optional<RecordNumber> figureRecord(const std::optional<double>& value,
                                         const ChosenFigure& figure);
