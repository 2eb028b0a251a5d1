/*
 * Builds one comparison table per enemy and, with weights, a weighted score for each set-up, then
 * answers the printers' questions about them. versusTable fills the names, set-ups and enemies
 * first, because the comparison tables are made from them, and the score last, because it reads
 * the finished columns through column() and share().
 */
#include "compare/versus_table.h"

#include <algorithm>
#include <numeric>

// The chosen figure must have a row in each enemy's table, as the pointer is dereferenced
// unchecked; recordValue handles a key without a row.
const CompareRow& VersusTable::column(std::size_t e) const { return *against[e].row(figure.key); }

std::optional<double> VersusTable::share(std::size_t e) const {
  if (!enemies[e].weight) return std::nullopt;
  // Weights of 1 and 3 give shares of 0.25 and 0.75.
  double total = 0;
  for (const VersusEnemy& enemy : enemies) total += enemy.weight.value_or(0);
  return *enemies[e].weight / total;
}

std::vector<std::string> VersusTable::recordKeys() const {
  // Keys are gathered over all the enemies, since one table may have rows another lacks, and stay
  // in the order first seen.
  std::vector<std::string> keys;
  for (const CompareTable& t : against) {
    for (const CompareRow& row : t.rows) {
      const bool figure = row.group == FigureGroup::exact || row.group == FigureGroup::kill;
      if (figure && std::find(keys.begin(), keys.end(), row.key) == keys.end()) {
        keys.push_back(row.key);
      }
    }
  }
  return keys;
}

std::optional<RecordNumber> VersusTable::recordValue(std::size_t e, std::size_t s,
                                                     std::string_view key) const {
  const CompareRow* row = against[e].row(key);
  if (row == nullptr) return std::nullopt;
  return row->values[s].record();
}

std::vector<std::size_t> VersusTable::bestForMix() const {
  std::vector<std::size_t> best;
  if (!score) return best;
  std::vector<std::optional<double>> figures;
  for (const CompareValue& v : score->values) figures.push_back(v.ranked());
  const std::vector<bool> marked = bestOf(figures, score->better);
  for (std::size_t s = 0; s < marked.size(); ++s) {
    if (marked[s]) best.push_back(s);
  }
  // Level scores mark none: all alike are all best, if known at all.
  if (best.empty() && !figures.empty() && figures.front()) {
    // Three level set-ups give the indexes 0, 1 and 2.
    best.resize(figures.size());
    std::iota(best.begin(), best.end(), 0);
  }
  return best;
}

VersusTable versusTable(const VersusRequest& request,
                        const std::vector<std::vector<SetUpFigures>>& figures) {
  VersusTable table;
  for (const NamedSetUp& s : request.setUps) {
    table.names.push_back(s.name);
    table.setUps.push_back(s.setUp);
  }
  table.enemies = request.enemies;
  table.figure = request.figure;
  for (std::size_t e = 0; e < request.enemies.size(); ++e) {
    const VersusEnemy& enemy = request.enemies[e];
    std::vector<SetUp> setUps;
    // The enemy is applied to copies, so table.setUps keeps each set-up's own armour class.
    for (const SetUp& s : table.setUps) setUps.push_back(againstEnemy(s, enemy.enemy));
    FigureEnemy against{enemy.name, enemy.enemy.ac, enemy.enemy.hitPoints};
    table.against.push_back(compareTable(table.names, std::move(setUps), figures[e], against));
  }
  if (!request.weighted()) return table;

  // The mean of a figure is no longer whole, nor a damage the hit model
  // gives: decimals, or a chance as a chance.
  const CompareRow& first = table.column(0);
  CompareRow score{
      "score",      "For the mix",
      first.group,  first.style == ValueStyle::percent ? ValueStyle::percent : ValueStyle::decimals,
      first.better, {}};
  for (std::size_t s = 0; s < table.names.size(); ++s) {
    CompareValue mean{CompareValue::Kind::number, 0, 2};
    for (std::size_t e = 0; e < table.enemies.size(); ++e) {
      const CompareValue& v = table.column(e).values[s];
      if (!v.known()) {
        // One unknown figure makes the whole mean unknown: a mean over the remaining enemies would
        // describe a different mix.
        mean = CompareValue{};
        break;
      }
      // Figures of 10 and 20 with weights 1 and 3 add 2.5 and 15, a mean of 17.5.
      mean.number += *table.share(e) * v.number;
    }
    score.values.push_back(mean);
  }
  table.score = std::move(score);
  return table;
}
