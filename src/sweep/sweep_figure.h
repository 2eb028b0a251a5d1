// What a sweep tables and plots for each set-up at each value: one figure
// picked by name (figures/figure_choice.h), as every command names them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figures/figure_choice.h"

using SweepFigure = ChosenFigure;

inline std::optional<SweepFigure> parseSweepFigure(std::string_view text, std::string& error) {
  return parseFigure(text, error);
}

// A kill figure without a value means "never" (no hit does damage), as the
// tables say it (sweep/sweep_cells.h). The charts give such values a row of
// their own.
inline bool missingMeansNever(const SweepFigure& figure) { return needsEnemyHp(figure); }
