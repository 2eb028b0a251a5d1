// A sweep as text for a person: the title; the table, one row per value and
// one column (at least 12 wide, numbers right-aligned) per set-up, the best
// of each row marked (figures/best_of.h), as many set-ups side by side as
// fit in the style's width (further ones in blocks below), names cut where
// they would not fit; a note for a word that stands for no figure
// ("never: ..."); the chart (charts/terminal_chart.h); a line for each
// crossing worth naming, exact to the Single ("bow overtakes sword from
// ac=33.5", or "between ac=30 and ac=33.5" where the two are level up to it;
// at most a few: sweep/sweep_crossings.h), and one that counts the others.
// Lines end with "\n"; names are shown through terminalText.
#pragma once

#include <string>

#include "console/text_columns.h"
#include "sweep/sweep_evaluation.h"

std::string sweepText(const SweepResult& result, const TextStyle& style);
