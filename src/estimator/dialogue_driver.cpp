#include "estimator/dialogue_driver.h"

#include "console/line_input.h"
#include "console/screen.h"
#include "console/text_string.h"
#include "estimator/hit_simulator.h"
#include "estimator/input_forms.h"
#include "estimator/report_extras.h"
#include "estimator/result_report.h"

namespace {

// One item: it runs over the 80-column line and wraps where the screen says.
constexpr std::string_view welcomeText =
    "Welcome to Kabet's Damage Estimator program. It emulates the damage done, by any weapon "
    "or bow, acording to the boosted strength or agility, powerfull blow and armor piercig, "
    "of a character";

void printLine(Screen& screen, std::string_view text) {
  printItem(screen, text, Separator::LineEnd);
}

}  // namespace

void DialogueDriver::run() {
  Screen& screen = console.screen;
  for (;;) {
    clearScreen(screen);
    printLine(screen, welcomeText);
    printLine(screen, "Special thanx to Verisse");
    printLine(screen, "");
    resetEstimatorState(state);

    // An answer other than "w" or "b" simply asks again below the blank line.
    Mode mode = Mode::weapon;
    for (;;) {
      state.modeAnswer =
          askText(console, "Choose <<w>>eapon or <<b>>ow mode: ", ErrorSite::modePrompt);
      printLine(screen, "");
      if (textEquals(state.modeAnswer, "w")) {
        mode = Mode::weapon;
        break;
      }
      if (textEquals(state.modeAnswer, "b")) {
        mode = Mode::bow;
        break;
      }
    }

    if (mode == Mode::weapon) {
      WeaponForm::run(console, state);
    } else {
      BowForm::run(console, state);
    }
    playHits(mode);
    ResultReport::run(screen, state);
    if (wantsExtras(options)) {
      printReportExtras(screen, state, mode, options);
    }

    for (;;) {
      state.againAnswer =
          askText(console, "Whould you like to <<e>>xit or <<r>>estart?: ", ErrorSite::againPrompt);
      printLine(screen, "");
      if (textEquals(state.againAnswer, "e")) endProgram();
      if (textEquals(state.againAnswer, "r")) break;
    }
  }
}

// The form is complete here: whoever keeps its answers hears of them before
// the run, which may end the program.
void DialogueDriver::playHits(Mode mode) {
  if (formAnswered) formAnswered(state, mode);
  HitSimulator::run(console, state, mode, random, clock);
}
