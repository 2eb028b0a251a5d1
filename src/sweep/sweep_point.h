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

// What to ask the figures for so that `figure` is among them.
FigureRequest requestFor(const SweepFigure& figure, std::optional<double> enemyHp);

// The chance to kill an enemy of `enemyHp` within k hits, from the kill
// chances run to k hits; nullopt when the set-up has no exact figures.
std::optional<double> withinHits(const SetUp& setUp, double enemyHp, int k);

// hitFigures for the request, the figure picked out; an Overflow of the hit
// model is a refusal like the others.
PointResult pointFigures(const SetUp& setUp, const SweepFigure& figure,
                         const FigureRequest& request);
