// `damage-estimator sweep ...`: written on its own branch; this stand-in
// keeps the command's name taken until then.
#include "commands/commands.h"

CommandAction defineSweepCommand(CLI::App& command, CommandContext& context) {
  command.allow_extras();
  return [&context] { return context.failure("sweep: not available in this build"); };
}
