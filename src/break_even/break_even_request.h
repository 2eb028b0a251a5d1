// What a break-even is asked for, as its command line gives it, and why it
// may be refused before anything runs: the value of one field of the first
// set-up at which its figure equals the second's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figure_enemy.h"
#include "figures/hit_figures.h"
#include "setups/resolve_set_ups.h"
#include "sweep/sweep_figure.h"
#include "sweep/sweep_range.h"

// Values of the grid the search starts from, where --range gives no step.
inline constexpr int breakEvenGridValues = 201;

struct BreakEvenRequest {
  SetUpField field = SetUpField::str;  // a field of the first set-up's mode
  NamedSetUp first;                    // whose field goes through the range
  NamedSetUp second;                   // as it stands
  SweepFigure figure;
  // Whom both fight: its armour class in place of theirs where it has one
  // (applied already), its hit points given whenever the figure needs them.
  FigureEnemy enemy = {};
  // The range and its grid, rising from `from` to `to` (sweep/sweep_range.h).
  Single from = 0;
  Single to = 0;
  std::vector<Single> values;
};

// The range where --range is not given: the field's sensible values for a
// character (0 to 200 for strength, agility and their requirements, 0 to 100
// for the rest), widened to take in the set-up's own value.
RangeBounds sensibleRange(SetUpField field, Single own);

// The grid of FROM..TO[:STEP]: its values by STEP, or else 201 values evenly
// apart (one where FROM is TO). nullopt with `problem` as parseSweepRange
// words it.
std::optional<std::vector<Single>> gridOf(const RangeBounds& bounds, std::string& problem);

// What the figures of every value are asked for: the kill figures of the
// grid's values and the second set-up share the command's budget, as a
// sweep's points do.
FigureRequest breakEvenFigures(const BreakEvenRequest& request);

// Why the break-even cannot run: a grid value whose figures would take more
// than about a second ("sword at str=35: ..."), or all of them together more
// than about a minute (figures/figures_cost.h); nullopt when it can.
std::optional<std::string> breakEvenRefusal(const BreakEvenRequest& request);

// How many values may be worked out at once, their memory taken together
// (figures/figures_cost.h).
unsigned breakEvenThreads(const BreakEvenRequest& request);
