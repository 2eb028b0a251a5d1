#include "lifecycle/start_program.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/more_pause.h"
#include "console/visible_text.h"
#include "estimator/dialogue_driver.h"
#include "estimator/report_extras.h"
#include "host/console_host.h"
#include "host/output_failure.h"
#include "host/signals.h"
#include "host/standard_streams.h"
#include "host/system_clock.h"
#include "lifecycle/command_line.h"
#include "lifecycle/end_report.h"
#include "lifecycle/end_sequence.h"
#include "lifecycle/no87.h"
#include "lifecycle/recorded_clock.h"
#include "numerics/float_settings.h"
#include "numerics/random_source.h"

extern char** environ;

namespace {

void writeError(std::string_view message) {
  std::string line;
  // After a full-screen session the cursor may stand anywhere on a row.
  if (::isatty(STDERR_FILENO) == 1) line += "\n";
  line += "damage-estimator: ";
  line.append(message);
  line += "\n";
  (void)writeAll(STDERR_FILENO, line);
}

// The clocks of one run: the host's, the replayed readings instead of it,
// and the record written beside either.
struct Clocks {
  SystemClock system;
  std::optional<ReplayedClock> replay;
  std::optional<RecordingClock> record;
  std::string replayFile;

  TimeOfDay& inUse() {
    if (record) return *record;
    if (replay) return *replay;
    return system;
  }
};

// The dialogue from the taken-over console to its end; returns the status.
int runDialogue(ConsoleHost& host, Clocks& clocks, const ReportOptions& options,
                const DialogueHooks& hooks) {
  Console console;
  console.screen.outputRedirected = host.outputRedirected();
  if (console.screen.outputRedirected) console.screen.stream = &host.standardOutput();
  console.screen.display = host.display();
  console.keys = &host.keys();
  console.inputRedirected = host.inputRedirected();
  RandomSource random;
  // Long reports wait for the user on a terminal; nothing else ever does.
  std::optional<MorePause> pause;
  if (wantsExtras(options) && !console.inputRedirected && !console.screen.outputRedirected &&
      console.screen.display != nullptr)
    pause.emplace(console);

  int status = exitUnexpectedFailure;
  std::string failure;
  try {
    // A failed write of standard output may also come while an end is being
    // shown: the outer handler takes it from there too.
    try {
      // The estimator's state holds the hit table; it lives on the heap, made
      // in place (a temporary copy would be 40 KB of stack to touch at start).
      const std::unique_ptr<DialogueDriver> driver(
          new DialogueDriver{console, random, clocks.inUse(), options, {}, hooks.formAnswered});
      driver->run();
    } catch (const ProgramEnd& end) {
      status = terminateProgram(console, end);
    } catch (const ClockReadingsRanOut& ranOut) {
      status = exitReplayRanOut;
      failure = visibleText(clocks.replayFile) + ": the recorded clock readings ran out after " +
                std::to_string(ranOut.served) + " readings";
      showOutput(console);
    }
  } catch (const StandardOutputFailed&) {
    // Told after the terminal is given back (startProgram).
    status = exitWriteError;
  } catch (const std::exception& problem) {
    failure = std::string("unexpected failure: ") + problem.what();
  } catch (...) {
    failure = "unexpected failure";
  }
  host.restore();
  if (!failure.empty()) writeError(failure);
  return status;
}

}  // namespace

int startProgram(int argc, char** argv, const DialogueHooks& hooks) {
  // Before anything opens a file: no file of the program's own may become
  // its standard input or output, and no signal may leave a file half saved.
  holdClosedStandardDescriptors();
  host_signals::holdEndingSignals();

  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLineParse parse = parseCommandLine(arguments);
  if (!parse.commandLine) {
    (void)writeAll(STDERR_FILENO, usageErrorLine(parse.error));
    return exitUsage;
  }
  const CommandLine& commandLine = *parse.commandLine;
  if (commandLine.action == CommandLine::Action::help ||
      commandLine.action == CommandLine::Action::version) {
    const bool help = commandLine.action == CommandLine::Action::help;
    if (writeAll(STDOUT_FILENO, help ? usageText() : versionText())) return 0;
    writeError(output_failure::describe(errno));
    return exitWriteError;
  }
  if (hooks.check) {
    if (const std::string problem = hooks.check(commandLine); !problem.empty()) {
      (void)writeAll(STDERR_FILENO, usageErrorLine(problem));
      return exitUsage;
    }
  }

  // Files are settled before anything is written or the terminal is touched.
  Clocks clocks;
  if (commandLine.clockReplayFile) {
    ClockReadingsParse readings = loadClockReadings(*commandLine.clockReplayFile);
    if (!readings.error.empty()) {
      (void)writeAll(STDERR_FILENO, "damage-estimator: " + readings.error + "\n");
      return exitUsage;
    }
    clocks.replay.emplace(std::move(readings.readings));
    clocks.replayFile = *commandLine.clockReplayFile;
  }
  if (commandLine.clockRecordFile) {
    std::string error;
    TimeOfDay& source = clocks.replay ? static_cast<TimeOfDay&>(*clocks.replay)
                                      : static_cast<TimeOfDay&>(clocks.system);
    std::optional<RecordingClock> record =
        RecordingClock::open(*commandLine.clockRecordFile, source, error);
    if (!record) {
      (void)writeAll(STDERR_FILENO, "damage-estimator: " + error + "\n");
      return exitUsage;
    }
    clocks.record.emplace(std::move(*record));
  }

  // The NO87 value comes before anything else the program writes; a failed
  // write is told at the end, as every failed write of standard output.
  if (const auto echo = no87Echo(environ)) {
    std::string line = textForStandardOutput(*echo);
    line += "\r\n";
    if (!writeAll(STDOUT_FILENO, line)) output_failure::note(errno);
  }
  establishFloatSettings();

  int status = exitUnexpectedFailure;
  try {
    const std::unique_ptr<ConsoleHost> host = ConsoleHost::open();
    status = runDialogue(*host, clocks, commandLine.report, hooks);
  } catch (const std::exception& problem) {
    writeError(std::string("unexpected failure: ") + problem.what());
  } catch (...) {
    writeError("unexpected failure");
  }

  // Every end keeps what was recorded, the readings that ran out included.
  if (clocks.record) {
    std::string error, notice;
    if (!clocks.record->commit(error, &notice)) {
      writeError(error);
      status = exitRecordNotSaved;
    }
    if (!notice.empty()) writeError(notice);
  }
  if (hooks.finish) status = hooks.finish(status);
  // Whatever the dialogue's end was, what it showed was lost.
  if (const int error = output_failure::first(); error != 0) {
    writeError(output_failure::describe(error));
    status = exitWriteError;
  }
  return status;
}
