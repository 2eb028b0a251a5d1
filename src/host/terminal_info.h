// What the terminfo entry of $TERM says about the terminal, as far as the
// renderers and the key decoder care.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/key_source.h"
#include "console/output_style.h"
#include "host/terminal_renderer.h"

struct TerminalInfo {
  bool known = false;  // an entry for $TERM was found
  // The entry addresses the cursor as the VT100 does (cup = CSI r ; c H), so
  // the cell renderer can draw on it; else only plain lines are written.
  bool cellAddressing = false;
  bool hasBell = true;      // bel: the entry has the bell (BEL)
  bool autoMargins = true;  // am: writing the last column wraps
  bool lateWrap = false;    // xenl: ... only when the next character comes
  // The entry's offer to the cell renderer (utf8 and colour are the caller's).
  RendererOptions renderer;
  // Key sequences of the entry (those starting with ESC) and their PC keys.
  std::vector<std::pair<std::string, Key>> keySequences;
  // The entry's own sequences for the commands' marks (bold, colours).
  OutputStyle style;
};

// Reads the entry for `term` (nullptr or empty: no entry). An unknown or
// missing entry is not an error: the result then offers neither cursor
// addressing nor key sequences, so the terminal gets plain lines. `fd` is the
// terminal, handed to setupterm.
TerminalInfo readTerminalInfo(const char* term, int fd);

// The capability text without its padding (`$<5>`, `$<2/>`): the delays
// are for terminals of long ago and no byte of them may be sent as text.
std::string withoutPadding(const char* capability);
