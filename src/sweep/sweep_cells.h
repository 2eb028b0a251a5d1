// What sweep's tables for a reader (text, markdown) show: each figure's
// text and the notes under the table for the words that stand for no
// figure. One place, so that the text and the Markdown say the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sweep/sweep_evaluation.h"

// A chance as a percentage, other figures with two decimals (large ones
// with an exponent); "never" for a kill figure of a set-up that never does
// damage.
std::string figureText(const std::optional<double>& v, const SweepFigure& figure);

// A row's value, or its offset with its sign in a relative sweep ("+10").
std::string rowValueText(const SweepResult& result, std::size_t v);

// What the table's figures cannot say themselves: how far chances to kill
// can be off ("Chances within 0.01 pts of the true ones"), and a line for
// each word the table shows that stands for no figure.
std::vector<std::string> sweepNotes(const SweepResult& result);

// A line for each crossing, in their order ("bow overtakes sword from
// ac=33.5"); names as they are.
std::vector<std::string> crossingNotes(const SweepResult& result);
