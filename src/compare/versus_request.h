// What `compare SET-UP... --vs ENEMY,...` is asked for: one figure of every
// set-up against every enemy, in a table of set-ups by enemies, and with
// weights the set-up best for that mix of enemies; and why it may be refused
// before anything runs.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "figures/hit_figures.h"
#include "setups/enemy.h"
#include "setups/resolve_set_ups.h"

inline constexpr std::size_t maxVersusEnemies = 8;

struct VersusEnemy {
  std::string name;  // as shown: its label or saved name, else its inline form
  Enemy enemy;
  std::optional<double> weight;  // positive; given for every enemy or for none
};

// A figure the table can show: a row of compare's table (compare/compare_table.h)
// that ranks set-ups, and how the line under the table says it.
struct VersusFigure {
  std::string key;     // "expected", "hits-to-kill", ...: compare's row key
  std::string phrase;  // "expected damage a hit": after the number in the line
  bool kill = false;   // needs every enemy's hit points
  // hits-N for an N other than compare's own 50, 90 and 99: N, worked out
  // for the table (compare's row of the same key).
  std::optional<double> hitsPercent = std::nullopt;
};

// expected (the default), smallest, largest, p5, p50, p95, zero-chance,
// hits-to-kill, hits-50, hits-90, hits-99.
std::span<const VersusFigure> versusFigures();
// One of those, or hits-N for any N above 0 and below 100 (hits-95,
// hits-99.9); nullopt for any other key, with `error` set to one line
// where the key is a hits-N with a bad N (figures/figure_choice.h).
std::optional<VersusFigure> versusFigureNamed(std::string_view key, std::string& error);
// "expected, smallest, ..., hits-99, hits-N" for a message.
std::string versusFigureList();

struct VersusRequest {
  std::vector<NamedSetUp> setUps;    // 1 to maxCompared, each with its own armour class
  std::vector<VersusEnemy> enemies;  // 1 to maxVersusEnemies
  VersusFigure figure = versusFigures().front();
  // Every figure of every pair, for the printers of records (CSV, JSON);
  // the text shows the chosen one alone, and then the kill figures are
  // worked out only when it is one of them.
  bool everyFigure = true;

  bool weighted() const { return !enemies.empty() && enemies.front().weight.has_value(); }
};

// What the figures of each set-up against `enemy` are asked for: its hit
// points where the kill figures are wanted, their share of all the table's
// items.
FigureRequest versusFigureRequest(const VersusRequest& request, const Enemy& enemy);

// Why the table cannot be worked out, naming the first set-up and enemy at
// fault ("set-up 'huge' against 'troll': its values are too large ..."), or
// all of them together (figures/figures_cost.h); nullopt when it can.
std::optional<std::string> versusRefusal(const VersusRequest& request);

// The threads that work the table out within the memory of its kill
// figures (FiguresCost::threads).
unsigned versusThreads(const VersusRequest& request);
