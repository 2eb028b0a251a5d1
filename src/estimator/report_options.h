// Extra figures a user can ask for on the command line, printed after the
// report and before the again prompt. With none set the output is exactly
// the plain report's.
#pragma once

#include <optional>

struct ReportOptions {
  bool exact = false;             // --exact
  bool histogram = false;         // --histogram
  std::optional<double> enemyHp;  // --enemy-hp N
};
