// The shared end of the program: what each end writes, the exit-key wait,
// and the exit status. The terminal itself is given back by the caller.
#pragma once

#include <chrono>

#include "console/console.h"
#include "errors/run_time_error.h"

// How long the exit-key wait pauses before it takes keys: long enough that
// the rest of a fast typist's input is typed ahead and thrown away.
constexpr std::chrono::milliseconds exitKeyPause{200};

// Writes the end's own text at the print position, as plain teletype output:
// for a run-time error a line end, the report line and a line end; for a
// break the keys typed ahead are discarded and "*Break*" follows the typed
// text directly. A normal end writes nothing.
void writeEndText(Console& console, const ProgramEnd& end);

// Whether the end waits for a key: only after an error or a break, and only
// when both standard streams are the console.
bool waitsForExitKey(const Console& console, const ProgramEnd& end);

// A line end, "Hit any key to return to system", the pause (no input read),
// the keys typed ahead discarded, then one key (not echoed; nothing else
// happens with it), and a line end. An input that has ended counts as the key.
void waitForExitKey(Console& console, std::chrono::milliseconds pause = exitKeyPause);

// Everything an end does before the terminal is given back: the end's text,
// the exit-key wait where it applies, and the output shown. Returns the exit
// status (end_report.h).
int terminateProgram(Console& console, const ProgramEnd& end,
                     std::chrono::milliseconds pause = exitKeyPause);
