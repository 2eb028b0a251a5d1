// Questions: a prompt, one edited line, and the answer rule; asked again
// until the line holds an acceptable answer.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/text_string.h"
#include "errors/run_time_error.h"
#include "numerics/arithmetic.h"

// The line editor: collects one line from console.keys, shown on the screen
// from the print position. Ends the program with stopOnBreak on Ctrl-C, and
// with run-time error 62 at `site` when redirected input runs out.
TextString readLine(Console& console, ErrorSite site);

// `site` names the question (reported by error 62).
TextString askText(Console& console, std::string_view prompt, ErrorSite site);
Single askSingle(Console& console, std::string_view prompt, ErrorSite site);
