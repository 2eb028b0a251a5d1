// What a command printing to standard output needs to know of the terminal
// there, asked once before anything is printed.
#pragma once

#include "console/output_style.h"

struct OutputTerminal {
  bool isTerminal = false;
  int width = 80;     // columns; 80 when not a terminal or when it does not say
  bool utf8 = false;  // the locale's character set is UTF-8
  // The marks its terminfo entry (of $TERM) lists; none when not a terminal.
  OutputStyle style;
};

OutputTerminal describeOutputTerminal(int fd);
