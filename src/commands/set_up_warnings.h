// The warnings of a set-up (setups/set_up_warnings.h) on standard error,
// one line each: "damage-estimator: COMMAND: warning: ...". They change no
// figure and no exit status.
#pragma once

#include <string_view>

#include "commands/command_context.h"
#include "setups/resolve_set_ups.h"

void warnAboutSetUp(const CommandContext& context, std::string_view command,
                    const NamedSetUp& setUp);
