// The table of `compare --vs`: the set-ups by the enemies, in compare's
// neutral values (compare/compare_table.h), read by every printer of it.
// Each enemy's column is compare's row of the chosen figure for the set-ups
// against that enemy, its best marked by the one rule of figures/best_of.h;
// with weights, the weighted mean of each set-up's figures over the enemies
// (weights normalised) is one more column, and its best is the set-up for
// that mix.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compare/compare_table.h"
#include "compare/versus_request.h"

struct VersusTable {
  std::vector<std::string> names;  // shown names, one per set-up
  std::vector<SetUp> setUps;       // each with its own armour class
  std::vector<VersusEnemy> enemies;
  VersusFigure figure;
  // [e]: compare's table of the set-ups against enemies[e] (its armour class
  // written into each, its hit points for the kill rows), no game played.
  std::vector<CompareTable> against;
  // With weights: the weighted mean of the figure of each set-up, not known
  // where one of its figures is not.
  std::optional<CompareRow> score;

  // The figure's row against enemies[e]: one value per set-up.
  const CompareRow& column(std::size_t e) const;
  // The share of enemies[e] in the mix, 0..1 (nothing without weights).
  std::optional<double> share(std::size_t e) const;
  // The figures of a record of one set-up against one enemy (CSV columns,
  // JSON keys): compare's exact figures and, where any enemy has hit
  // points, its kill figures.
  std::vector<std::string> recordKeys() const;
  // Figure `key` of set-up s against enemy e as records write it (a Single
  // as the Single it is: figures/record_text.h); nothing where it is not
  // known (or the enemy has no hit points for a kill figure).
  std::optional<RecordNumber> recordValue(std::size_t e, std::size_t s, std::string_view key) const;

  // The set-ups best for the mix (all that reach the best score); none
  // without weights or where no score is known. One set-up alone is the
  // best of its mix.
  std::vector<std::size_t> bestForMix() const;
};

// The table from each (set-up, enemy)'s figures, figures[e][s], none
// refused (refusals come before the table).
VersusTable versusTable(const VersusRequest& request,
                        const std::vector<std::vector<SetUpFigures>>& figures);
