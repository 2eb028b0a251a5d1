/*
 * Passes each warning found in one set-up to the context, with the command's name in front.
 */
#include "commands/set_up_warnings.h"

#include <string>

#include "setups/set_up_warnings.h"

void warnAboutSetUp(const CommandContext& context, std::string_view command,
                    const NamedSetUp& setUp) {
  for (const std::string& warning : setUpWarnings(setUp.setUp, setUp.percentValues)) {
    context.warning(std::string(command) + ": warning: " + warning);
  }
}
