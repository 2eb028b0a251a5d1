// What every subcommand shares: the streams and what the terminal on
// standard output can do, the environment, the saved set-ups' folder, and the
// one way each kind of failure is reported.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/output_style.h"
#include "lifecycle/end_report.h"
#include "setups/enemy_store.h"
#include "setups/resolve_enemy.h"
#include "setups/resolve_set_ups.h"
#include "setups/set_up_store.h"

// Exit statuses of the subcommands.
inline constexpr int commandSucceeded = 0;
inline constexpr int commandFailed = 1;      // a file that cannot be written, ...
inline constexpr int commandUsageError = 2;  // the command line or its set-ups
// Standard output refused a write: the dialogue's status for it.
inline constexpr int commandOutputFailed = exitWriteError;

struct CommandContext {
  int outputFd = 1;
  int errorFd = 2;
  bool outputIsTerminal = false;  // standard output is a terminal
  int terminalWidth = 80;         // its columns; 80 when it is not a terminal
  bool errorIsTerminal = false;   // standard error is a terminal (for progress)
  bool utf8 = false;              // the locale's character set is UTF-8
  // The marks standard output may get: those its terminal's terminfo entry
  // lists, none when it is not a terminal or NO_COLOR is set and not empty.
  OutputStyle style;
  // How long a command works before it shows its progress on a terminal's
  // standard error (commands/progress_line.h).
  std::chrono::milliseconds progressDelay{500};
  // --set-ups DIR of the subcommand being run (every subcommand has it).
  std::optional<std::string> setUpsOption;
  EnvironmentLookup environment;  // getenv in the program
  WriteFileFunction writeFile;    // the host's atomic writer in the program

  // All of `text` to standard output. False when that failed: the failure
  // is then remembered as host/output_failure.h says for every write of
  // standard output, and the command ends with `return outputFailed();`.
  bool writeOutput(std::string_view text) const;
  // "damage-estimator: write error: REASON" on standard error, for the first
  // failed write of standard output; returns 74, as the dialogue ends.
  int outputFailed() const;

  // Outside text (a saved set-up's name) for standard output: as it is,
  // except on a terminal whose locale is not UTF-8, where a byte from 0x80
  // up is shown as "\xHH" (and a backslash doubled): such a terminal may take
  // one of them for a control (0x9B is CSI) or show the rest as other
  // letters. Redirected output keeps every byte. The printers of compare and
  // sweep show names by the same rule (console/visible_text.h, terminalText).
  std::string terminalText(std::string_view text) const;

  // "damage-estimator: MESSAGE (try --help)" on standard error; returns 2.
  int usageError(std::string_view message) const;
  // "damage-estimator: MESSAGE" on standard error; returns 1.
  int failure(std::string_view message) const;
  // "damage-estimator: MESSAGE" on standard error, and the command goes on.
  void warning(std::string_view message) const;
  // MESSAGE must already have outside text quoted visibly (quotedText).

  // "Saved as NAME" on standard error, the one line of every command that
  // saves a set-up (save, --save-as): standard output stays for what
  // scripts read.
  void savedAs(std::string_view name) const;

  // The saved set-ups in the folder of --set-ups, the environment or the
  // home folder; nothing (and `error`) when there is none.
  std::optional<SetUpStore> store(std::string& error) const;

  // resolveSetUps against store(); on failure reports it (usageError) and
  // gives nothing, so a command can `return commandUsageError;`.
  std::optional<std::vector<NamedSetUp>> setUps(std::span<const std::string> arguments) const;

  // The saved enemies, in the folder "enemies" of the set-ups' folder.
  std::optional<EnemyStore> enemyStore(std::string& error) const;

  // resolveEnemy against enemyStore(), reported as setUps reports.
  std::optional<NamedEnemy> enemy(std::string_view argument) const;
};

// The context of this process: its streams, terminal, locale and environment.
CommandContext processCommandContext();
// The same without asking the terminal anything: the dialogue takes the
// terminal over itself.
CommandContext dialogueCommandContext();
