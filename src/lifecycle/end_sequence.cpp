/*
 * Carries out the program's end on the console in a fixed order: the end's text, the wait for a
 * key where one applies, the output shown, then the exit status. terminateProgram ties the other
 * functions together, and they share no state beyond the Console passed along.
 */
#include "lifecycle/end_sequence.h"

#include <thread>

#include "console/screen.h"
#include "lifecycle/end_report.h"

void writeEndText(Console& console, const ProgramEnd& end) {
  Screen& screen = console.screen;
  switch (end.reason) {
    case EndReason::normal:
      return;
    case EndReason::runTimeError:
      teletypeNewLine(screen);
      teletypeWrite(screen, runTimeErrorReport(end.number, end.location));
      teletypeNewLine(screen);
      return;
    case EndReason::breakKey:
      if (console.keys != nullptr) console.keys->discardTypeAhead();
      teletypeWrite(screen, breakText);
      return;
  }
}

bool waitsForExitKey(const Console& console, const ProgramEnd& end) {
  return end.reason != EndReason::normal && !console.screen.outputRedirected &&
         !console.inputRedirected;
}

void waitForExitKey(Console& console, std::chrono::milliseconds pause) {
  Screen& screen = console.screen;
  teletypeNewLine(screen);
  teletypeWrite(screen, exitKeyPrompt);
  // Comes before the pause, so that the prompt is on show while the thread sleeps.
  showOutput(console);
  // Keys are left alone during the pause, so that what was typed ahead until
  // its end is thrown away below rather than taken as the answer.
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
  if (console.keys != nullptr) {
    console.keys->discardTypeAhead();
    showOutput(console);
    (void)console.keys->readKey();
  }
  teletypeNewLine(screen);
}

int terminateProgram(Console& console, const ProgramEnd& end, std::chrono::milliseconds pause) {
  writeEndText(console, end);
  if (waitsForExitKey(console, end)) waitForExitKey(console, pause);
  // Covers the ends that do not wait, and the line end that waitForExitKey writes after its own
  // last showOutput.
  showOutput(console);
  return exitStatusFor(end);
}
