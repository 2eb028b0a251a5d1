// Extra figures a user can ask for on the command line, printed after the
// report and before the again prompt. With none set the output is exactly
// the plain report's.
#pragma once

#include <optional>
#include <string_view>

struct ReportOptions {
  bool exact = false;             // --exact
  bool histogram = false;         // --histogram
  std::optional<double> enemyHp;  // --enemy-hp N
};

// The enemy's hit points as --enemy-hp takes them (and an enemy's hp, on the
// command line or in its file): a positive, finite decimal number, with a
// "+" in front if the writer likes.
std::optional<double> hitPointsNamed(std::string_view text);
