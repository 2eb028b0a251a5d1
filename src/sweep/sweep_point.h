// The figures of one set-up at one value of a sweep.
#pragma once

#include <optional>
#include <string>

#include "setups/set_up.h"
#include "sweep/sweep_figure.h"

struct KillFigures {
  std::optional<double> hitsToKill;  // nullopt: never (every hit is 0)
  std::optional<int> hits50;         // nullopt: not within the table's limit
  std::optional<int> hits90;
  std::optional<int> hits99;
};

struct PointFigures {
  double expected = 0;
  double sd = 0;
  double smallest = 0;
  double largest = 0;
  double p5 = 0;
  double p50 = 0;
  double p95 = 0;
  double zeroChance = 0;
  std::optional<KillFigures> kill;  // with the enemy's hit points only
  // The figure the sweep tables and plots; nullopt where it has no value
  // (hits to kill when no hit does damage).
  std::optional<double> figure;
};

struct PointResult {
  std::optional<PointFigures> figures;
  std::string why;  // when there are none: why not, as one line
};

// Every figure of the set-up, `enemyHp` given for the kill figures (and
// required by the figures that need it).
PointResult pointFigures(const SetUp& setUp, const SweepFigure& figure,
                         std::optional<double> enemyHp);
