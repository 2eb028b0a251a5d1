#include "commands/set_up_warnings.h"

#include <string>

#include "setups/set_up_warnings.h"

void warnAboutSetUp(const CommandContext& context, std::string_view command,
                    std::string_view argument, const SetUp& setUp) {
  for (const std::string& warning : setUpWarnings(setUp, argument)) {
    context.warning(std::string(command) + ": warning: " + warning);
  }
}
