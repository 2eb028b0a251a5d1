/*
 * Connects the subcommands to the process around them: output and error descriptors, environment,
 * file writer and the stores of saved set-ups and enemies. usageError, failure and outputFailed
 * write a line and return the exit status, so a command can return their result directly. Failed
 * writes to standard output are noted in output_failure, which outputFailed reads to name the
 * first reason. The two functions at the end fill in a context, one building on the other.
 */
#include "commands/command_context.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "console/visible_text.h"
#include "host/atomic_file.h"
#include "host/output_failure.h"
#include "host/output_terminal.h"
#include "host/standard_streams.h"
#include "setups/set_up_text.h"

namespace {

constexpr std::string_view programName = "damage-estimator";

// Joins the line before writing, so that its parts go out through one writeAll call. Callers drop
// the result, as a failure of standard error has nowhere left to be reported.
bool writeErrorLine(int fd, std::string_view message, std::string_view tail) {
  std::string line(programName);
  line += ": ";
  line.append(message);
  line.append(tail);
  line += '\n';
  return writeAll(fd, line);
}

}  // namespace

bool CommandContext::writeOutput(std::string_view text) const {
  if (writeAll(outputFd, text)) return true;
  // errno has to be read straight after the failed write, before another call can change it.
  output_failure::note(errno);
  return false;
}

int CommandContext::outputFailed() const {
  // Zero means that no reason was noted, and EIO is reported then.
  const int error = output_failure::first();
  (void)writeErrorLine(errorFd, output_failure::describe(error != 0 ? error : EIO), "");
  return commandOutputFailed;
}

std::string CommandContext::terminalText(std::string_view text) const {
  if (!outputIsTerminal || utf8) return std::string(text);
  // The leading :: reaches the free function, which the member of the same name hides.
  return ::terminalText(text, false);
}

int CommandContext::usageError(std::string_view message) const {
  (void)writeErrorLine(errorFd, message, " (try --help)");
  return commandUsageError;
}

int CommandContext::failure(std::string_view message) const {
  (void)writeErrorLine(errorFd, message, "");
  return commandFailed;
}

void CommandContext::savedAs(std::string_view name) const {
  (void)writeAll(errorFd, "Saved as " + visibleText(name) + "\n");
}

void CommandContext::warning(std::string_view message) const {
  (void)writeErrorLine(errorFd, message, "");
}

std::optional<SetUpStore> CommandContext::store(std::string& error) const {
  const std::optional<std::string> folder = setUpsDirectory(setUpsOption, environment, error);
  if (!folder) return std::nullopt;
  return SetUpStore(*folder, writeFile);
}

std::optional<std::vector<NamedSetUp>> CommandContext::setUps(
    std::span<const std::string> arguments) const {
  // Inline set-ups need no folder: a missing HOME matters only for names.
  const bool namesSaved = std::any_of(arguments.begin(), arguments.end(),
                                      [](const std::string& a) { return !isInlineSetUp(a); });
  std::string error;
  std::optional<SetUpStore> saved = store(error);
  if (!saved) {
    if (namesSaved) {
      (void)usageError(error);
      return std::nullopt;
    }
    // Here isInlineSetUp held for each argument, so there is no saved name to look up and a store
    // with an empty folder will do.
    saved.emplace(std::string(), writeFile);
  }
  std::optional<std::vector<NamedSetUp>> resolved = resolveSetUps(arguments, *saved, error);
  if (!resolved) (void)usageError(error);
  return resolved;
}

std::optional<EnemyStore> CommandContext::enemyStore(std::string& error) const {
  const std::optional<std::string> folder = setUpsDirectory(setUpsOption, environment, error);
  if (!folder) return std::nullopt;
  return EnemyStore(*folder, writeFile);
}

std::optional<NamedEnemy> CommandContext::enemy(std::string_view argument) const {
  std::string error;
  // An inline enemy needs no folder, as an inline set-up needs none.
  std::optional<EnemyStore> saved = enemyStore(error);
  if (!saved && !isInlineEnemy(argument)) {
    (void)usageError(error);
    return std::nullopt;
  }
  if (!saved) saved.emplace(std::string(), writeFile);
  std::optional<NamedEnemy> resolved = resolveEnemy(argument, *saved, error);
  if (!resolved) (void)usageError(error);
  return resolved;
}

CommandContext dialogueCommandContext() {
  CommandContext context;
  context.outputFd = STDOUT_FILENO;
  context.errorFd = STDERR_FILENO;
  context.environment = [](const char* name) -> const char* { return std::getenv(name); };
  context.writeFile = [](const std::string& path, std::string_view contents, bool createOnly,
                         std::string& error) {
    std::string notice;
    const bool saved =
        writeFileAtomically(path, contents, error, AtomicWriteOptions{createOnly}, &notice);
    // A notice is printed whether or not the save succeeded; the result still comes from saved
    // alone.
    if (!notice.empty()) (void)writeErrorLine(STDERR_FILENO, notice, "");
    return saved;
  };
  return context;
}

CommandContext processCommandContext() {
  CommandContext context = dialogueCommandContext();
  const OutputTerminal terminal = describeOutputTerminal(STDOUT_FILENO);
  context.outputIsTerminal = terminal.isTerminal;
  context.terminalWidth = terminal.width;
  // Asked separately from standard output, since either may be redirected without the other.
  context.errorIsTerminal = ::isatty(STDERR_FILENO) == 1;
  context.utf8 = terminal.utf8;
  const char* noColor = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset; with any other value the style keeps its default.
  if (noColor == nullptr || *noColor == '\0') context.style = terminal.style;
  return context;
}
