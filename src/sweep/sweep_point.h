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

// The sweep's figure alone, for a map's many cells: the same value as
// pointFigures gives, without working out the figures beside it (the
// expected damage, one percentile or the chance of 0 alone; the kill
// figures as pointFigures has them). `worked` false with `why` where the
// figures are refused.
struct PointFigure {
  bool worked = false;
  std::optional<double> figure;  // nullopt where it has no value, as PointResult::figure
  std::string why;
};
PointFigure pointFigure(const SetUp& setUp, const SweepFigure& figure,
                        const FigureRequest& request);

// hitFigures for the request, the figure picked out; an Overflow of the hit
// model is a refusal like the others.
PointResult pointFigures(const SetUp& setUp, const SweepFigure& figure,
                         const FigureRequest& request);
