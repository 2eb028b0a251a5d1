// `damage-estimator compare SET-UP...`: written on its own branch; this
// stand-in keeps the command's name taken until then.
#include "commands/commands.h"

CommandAction defineCompareCommand(CLI::App& command, CommandContext& context) {
  command.allow_extras();
  return [&context] { return context.failure("compare: not available in this build"); };
}
