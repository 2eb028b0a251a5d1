// The compare table: one row per figure, one column per set-up, in neutral
// values. The text, CSV and JSON printers all read this one table, so the
// three outputs cannot disagree on a figure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/best_of.h"
#include "figures/figure_enemy.h"
#include "figures/figures_of_all.h"
#include "figures/record_text.h"
#include "setups/set_up.h"

// One figure of one set-up.
struct CompareValue {
  enum class Kind : std::uint8_t {
    none,          // not known: the set-up has no exact figures
    never,         // a kill figure of a set-up whose hits never do damage
    incomparable,  // a difference from a baseline that does no damage
    number,        // a double
    single,        // a Single, held here widened exactly
    whole,         // a whole number (the game's average, a number of hits)
    overflow,      // the game's run or average overflowed
    range,         // whole numbers from `number` to `upper` (an Overflow as infinity)
  };
  Kind kind = Kind::none;
  double number = 0;
  // For text: the decimals of the number that are certain.
  int decimals = 2;
  double upper = 0;  // a range's other end

  bool known() const { return kind == Kind::number || kind == Kind::single || kind == Kind::whole; }
  // The figure as the records write it (figures/record_text.h): a Single as
  // the Single it is; nothing where it is not known.
  std::optional<RecordNumber> record() const;
  // The value as the best of its row ranks it (figures/best_of.h): a known
  // figure as it is; an Overflow above every figure (the game's number ran
  // past the largest it holds); nothing where no figure is known.
  std::optional<double> ranked() const;
};

enum class FigureGroup : std::uint8_t { game, exact, kill, vsBaseline };

// How a row's values read as text.
enum class ValueStyle : std::uint8_t {
  dialogueNumber,  // the dialogue's own number text (7 digits)
  decimals,        // fixed decimals (CompareValue::decimals)
  percent,         // a probability as a percentage
  signedPercent,   // a difference in percent, with its sign
  count,           // a whole number of hits
  range,           // a range of the dialogue's whole numbers ("7 to 9")
  bound,           // how far chances can be off, a fraction shown in percentage points
};

struct CompareRow {
  std::string key;    // CSV column and JSON key, e.g. "game-average"
  std::string label;  // text label, e.g. "Game average"
  FigureGroup group;
  ValueStyle style;
  Better better;
  std::vector<CompareValue> values;  // one per set-up

  // Whether values[i] is marked as the row's best, by the one rule of
  // figures/best_of.h.
  bool isBest(std::size_t i) const;
};

struct CompareTable {
  std::vector<std::string> names;  // shown names, one per set-up, no two alike
  std::vector<SetUp> setUps;       // as worked out: the enemy's armour class in place
  FigureEnemy enemy;               // whom they are against
  std::size_t baseline = 0;        // the set-up the vs-baseline row compares with
  std::vector<CompareRow> rows;
  // The game's spread of each set-up, for the records (the row
  // "game-spread" shows its middle 90%); nullopt where no game was played.
  std::vector<std::optional<GameSpread>> spreads;
  // Why a set-up has no exact figures (its values are beyond them), one
  // per set-up: empty where it has them.
  std::vector<std::string> noExact;

  const CompareRow* row(std::string_view key) const;
};

// `figures` holds, for each set-up, its game estimate and its exact figures;
// a set-up without them (refused for its values: other refusals are
// reported before a table is made) has them as not known, with the reason.
// Kill rows are there only where the enemy has hit points. The last row, vs-baseline, is the
// difference of each expected damage from the one of set-up `baseline`, in
// percent.
CompareTable compareTable(std::vector<std::string> names, std::vector<SetUp> setUps,
                          const std::vector<SetUpFigures>& figures, const FigureEnemy& enemy,
                          std::size_t baseline = 0);

// The fields of the forms a reader is shown beside the figures: those of
// every mode among the set-ups, in the forms' order.
std::vector<SetUpField> fieldsShown(const CompareTable& table);
