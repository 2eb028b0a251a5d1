// What a command printing to standard output needs to know of the terminal
// there, asked once before anything is printed.
#pragma once

struct OutputTerminal {
  bool isTerminal = false;
  int width = 80;        // columns; 80 when not a terminal or when it does not say
  bool hasBold = false;  // its terminfo entry has "bold"
  bool utf8 = false;     // the locale's character set is UTF-8
};

OutputTerminal describeOutputTerminal(int fd);
