// The figures of one set-up at one value of a sweep: every figure compare
// shows for it, and the one the sweep tables and plots.
#pragma once

#include <optional>
#include <string>

#include "figures/hit_figures.h"
#include "setups/set_up.h"
#include "sweep/sweep_figure.h"

struct PointResult {
  std::optional<HitFigures> figures;  // nullopt: refused, see `why`
  // The sweep's figure; nullopt where it has no value (hits to kill when no
  // hit does damage).
  std::optional<double> figure;
  std::string why;  // without figures: why not, as one line
};

// What to ask the figures for so that `figure` is among them, at each of a
// sweep's `points` points (their kill figures share the command's budget).
FigureRequest requestFor(const SweepFigure& figure, std::optional<double> enemyHp,
                         std::size_t points = 1);

// hitFigures for the request, the figure picked out; an Overflow of the hit
// model is a refusal like the others.
PointResult pointFigures(const SetUp& setUp, const SweepFigure& figure,
                         const FigureRequest& request);
