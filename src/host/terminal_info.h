// What the terminfo entry of $TERM says about the terminal, as far as the
// renderer and the key decoder care.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/key_source.h"

enum class CursorShapes {
  None,          // the shape cannot be set
  Decscusr,      // CSI n SP q (terminfo Ss/Se)
  LinuxConsole,  // CSI ? n c (the linux console's cursor size)
};

struct TerminalInfo {
  bool known = false;            // an entry for $TERM was found
  CursorShapes cursorShapes = CursorShapes::None;
  bool backgroundErase = false;  // bce: erasing fills with the current background
  // Key sequences of the entry (those starting with ESC) and their PC keys.
  std::vector<std::pair<std::string, Key>> keySequences;
};

// Reads the entry for `term` (nullptr or empty: no entry). An unknown or
// missing entry is not an error: the result then holds the defaults, which
// suit the xterm family. `fd` is the terminal, handed to setupterm.
TerminalInfo readTerminalInfo(const char* term, int fd);
