// This machine's console: standard output and input, and the user's terminal
// when there is one.
//
// The display is standard output when that is a terminal; else the terminal
// of standard input when that is one; else none (both streams redirected: the
// cells are kept and shown nowhere).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/key_source.h"
#include "console/screen.h"

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;

  // Looks at the standard streams and, when one is a terminal, takes it over:
  // raw mode (keys typed ahead are kept), the restoring signal handlers, the
  // renderer. Nothing is written to the terminal yet.
  static std::unique_ptr<ConsoleHost> open();

  virtual bool outputRedirected() const = 0;  // standard output is not a terminal
  virtual bool inputRedirected() const = 0;   // standard input is not a terminal

  // Buffered standard output; the screen writes to it when output is redirected,
  // and the end of the program flushes it.
  virtual ByteSink& standardOutput() = 0;
  // Keys from the terminal, or bytes of redirected standard input read as typed.
  virtual KeySource& keys() = 0;
  // The terminal showing the cells, or nullptr.
  virtual Display* display() = 0;

  // Gives the terminal back as it was found: settings, cursor shape and
  // visibility, attributes; the text on it stays. Safe to call more than once.
  virtual void restore() = 0;
};

// Bytes from outside the program (an environment value) as standard output
// must carry them: unchanged into a file or a pipe; on a terminal each byte
// as its PC glyph in the terminal's character set, so that none of them
// acts there as a control.
std::string textForStandardOutput(std::string_view bytes);
