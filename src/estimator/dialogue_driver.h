// The program's main loop: welcome, mode menu, the weapon or bow path (form,
// run, report), and the again prompt. Never returns; the program ends through
// endProgram, raiseRunTimeError or stopOnBreak.
#pragma once

#include <functional>

#include "console/console.h"
#include "estimator/estimator_state.h"
#include "estimator/report_options.h"
#include "numerics/clock_seconds.h"
#include "numerics/random_source.h"

struct DialogueDriver {
  Console& console;
  RandomSource& random;
  TimeOfDay& clock;
  ReportOptions options{};
  EstimatorState state{};
  // Told of every form answered in full, before its hits are played.
  std::function<void(const EstimatorState&, Mode)> formAnswered{};

  [[noreturn]] void run();

 private:
  void playHits(Mode mode);
};
