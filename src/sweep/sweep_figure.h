// What a sweep tables and plots for each set-up at each value: `expected`
// (the default), `pN` (the N-th percentile, N in 1..99), `zero-chance`,
// `hits-to-kill` and `kill-within-K` (K >= 1); the last two need the enemy's
// hit points.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/best_of.h"

enum class FigureKind { expected, percentile, zeroChance, hitsToKill, killWithin };

struct SweepFigure {
  FigureKind kind = FigureKind::expected;
  int n = 0;  // N of pN, K of kill-within-K

  friend bool operator==(const SweepFigure&, const SweepFigure&) = default;
};

// nullopt with `error` set to one line when the text names no figure.
std::optional<SweepFigure> parseSweepFigure(std::string_view text, std::string& error);

// The name as written on the command line: "expected", "p25", "kill-within-3".
std::string figureName(const SweepFigure& figure);

// A title for tables and pictures: "expected damage", "25th percentile",
// "chance of 0 damage", "expected hits to kill", "chance to kill within 3 hits".
std::string figureTitle(const SweepFigure& figure);

bool needsEnemyHp(const SweepFigure& figure);

// A larger value is better (more damage, a likelier kill); for the chance of 0
// and the hits to kill a smaller one is.
Better betterOf(const SweepFigure& figure);

// A probability 0..1, printed as a percentage in text.
bool isChance(const SweepFigure& figure);

// The figure as text shows it: a chance as a percentage, else two decimals
// (four significant digits from 1e9 up); "never" for hits to kill that
// never come, "-" for another figure that is not known.
std::string figureText(const std::optional<double>& value, const SweepFigure& figure);
